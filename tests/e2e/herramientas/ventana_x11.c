/* What a window manager would do to the program's windows, for the end-to-end tests under Xvfb:
 *   ventana-x11 close TITLE    send WM_DELETE_WINDOW to the top-level window titled TITLE
 *   ventana-x11 state TITLE    print "viewable", "unmapped" or "absent"
 *   ventana-x11 hints TITLE    print the initial state asked of the window manager ("iconic" or
 *                              "normal") and the _NET_WM_USER_TIME given at map ("user-time=N" or
 *                              "user-time=none"; 0 asks not to be focused)
 *   ventana-x11 capture TITLE  write the window's pixels to stdout as a binary PPM (P6), as the screen
 *                              shows them (no window manager: the window is its content)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int titulo_es(Display* d, Window w, const char* titulo) {
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* valor = NULL;
    int igual = 0;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &tipo, &formato, &n, &resto, &valor) ==
            Success &&
        valor) {
        igual = strcmp((char*)valor, titulo) == 0;
        XFree(valor);
    }
    return igual;
}

// Windows come and go while the tree is walked: a request about one that has just gone fails, and the
// walk goes on (Xlib's default handler would end the tool with nothing printed).
static int ignorar_error(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Window buscar(Display* d, Window w, const char* titulo) {
    if (titulo_es(d, w, titulo)) return w;
    Window raiz, padre, *hijos = NULL;
    unsigned int n = 0;
    Window hallada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &n)) {
        for (unsigned int i = 0; i < n && !hallada; i++) hallada = buscar(d, hijos[i], titulo);
        if (hijos) XFree(hijos);
    }
    return hallada;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: ventana-x11 close|state|hints|capture TITLE\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "ventana-x11: no display\n");
        return 2;
    }
    XSetErrorHandler(ignorar_error);
    Window w = buscar(d, DefaultRootWindow(d), argv[2]);
    if (strcmp(argv[1], "state") == 0) {
        XWindowAttributes a;
        if (!w || !XGetWindowAttributes(d, w, &a))
            puts("absent");
        else
            puts(a.map_state == IsViewable ? "viewable" : "unmapped");
        return 0;
    }
    if (!w) {
        fprintf(stderr, "ventana-x11: no window titled %s\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "hints") == 0) {
        XWMHints* h = XGetWMHints(d, w);
        const int iconica = h && (h->flags & StateHint) && h->initial_state == IconicState;
        if (h) XFree(h);
        Atom tipo;
        int formato;
        unsigned long n, resto;
        unsigned char* valor = NULL;
        printf("%s ", iconica ? "iconic" : "normal");
        if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_USER_TIME", False), 0, 1, False, XA_CARDINAL,
                               &tipo, &formato, &n, &resto, &valor) == Success &&
            valor && n == 1)
            printf("user-time=%lu\n", *(unsigned long*)valor);
        else
            puts("user-time=none");
        if (valor) XFree(valor);
        return 0;
    }
    if (strcmp(argv[1], "capture") == 0) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) {
            fprintf(stderr, "ventana-x11: the window titled %s is not viewable\n", argv[2]);
            return 1;
        }
        XImage* img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
        if (!img) {
            fprintf(stderr, "ventana-x11: cannot read the window's pixels\n");
            return 1;
        }
        printf("P6\n%d %d\n255\n", a.width, a.height);
        for (int y = 0; y < a.height; y++)
            for (int x = 0; x < a.width; x++) {
                const unsigned long p = XGetPixel(img, x, y);
                const unsigned char rgb[3] = {(unsigned char)((p & img->red_mask) >> 16),
                                              (unsigned char)((p & img->green_mask) >> 8),
                                              (unsigned char)(p & img->blue_mask)};
                fwrite(rgb, 1, 3, stdout);
            }
        XDestroyImage(img);
        XCloseDisplay(d);
        return 0;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
