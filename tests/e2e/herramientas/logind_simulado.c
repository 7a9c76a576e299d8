// A stand-in for logind's manager on the bus of DBUS_SYSTEM_BUS_ADDRESS, for the end-to-end tests of the
// program's end-of-session guard: Inhibit hands out the write end of a pipe, as logind does, and the
// release of an inhibitor shows as that pipe's end. It prints "listo" once it owns its name, then one
// line per event: "inhibir <what>|<who>|<why>|<mode>" and "liberado <what>". Commands, one per line on
// standard input: "apagar" (PrepareForShutdown true, as a shutdown or reboot begins) and "cancelar"
// (PrepareForShutdown false). Its only argument is InhibitDelayMaxUSec (5 s when absent).
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char* kInterfaz =
    "<node><interface name='org.freedesktop.login1.Manager'>"
    "<method name='Inhibit'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='h' direction='out'/></method>"
    "<signal name='PrepareForShutdown'><arg type='b'/></signal>"
    "<property name='InhibitDelayMaxUSec' type='t' access='read'/>"
    "</interface></node>";

static GDBusConnection* bus;
static guint64 demora_maxima = 5000000;

static gboolean al_liberar(gint fd, GIOCondition condicion, gpointer datos) {
    (void)condicion;
    char b[64];
    if (read(fd, b, sizeof b) > 0) return G_SOURCE_CONTINUE;
    printf("liberado %s\n", (const char*)datos);
    fflush(stdout);
    close(fd);
    g_free(datos);
    return G_SOURCE_REMOVE;
}

static void al_llamar(GDBusConnection* c, const gchar* emisor, const gchar* ruta, const gchar* interfaz,
                      const gchar* metodo, GVariant* parametros, GDBusMethodInvocation* invocacion,
                      gpointer d) {
    (void)c, (void)emisor, (void)ruta, (void)interfaz, (void)d;
    if (strcmp(metodo, "Inhibit") != 0) return;
    const gchar *que, *quien, *por_que, *modo;
    g_variant_get(parametros, "(&s&s&s&s)", &que, &quien, &por_que, &modo);
    printf("inhibir %s|%s|%s|%s\n", que, quien, por_que, modo);
    fflush(stdout);
    int tubo[2];
    if (pipe(tubo) != 0) {
        g_dbus_method_invocation_return_error(invocacion, G_IO_ERROR, G_IO_ERROR_FAILED, "pipe");
        return;
    }
    g_unix_fd_add(tubo[0], G_IO_IN | G_IO_HUP, al_liberar, g_strdup(que));
    GUnixFDList* lista = g_unix_fd_list_new_from_array(&tubo[1], 1);  // takes the write end
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocacion, g_variant_new("(h)", 0), lista);
    g_object_unref(lista);
}

static GVariant* al_leer(GDBusConnection* c, const gchar* emisor, const gchar* ruta, const gchar* interfaz,
                         const gchar* propiedad, GError** error, gpointer d) {
    (void)c, (void)emisor, (void)ruta, (void)interfaz, (void)d;
    if (strcmp(propiedad, "InhibitDelayMaxUSec") == 0) return g_variant_new_uint64(demora_maxima);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "%s", propiedad);
    return NULL;
}

static gboolean al_leer_orden(gint fd, GIOCondition condicion, gpointer datos) {
    (void)condicion, (void)datos;
    static GString* linea;
    if (!linea) linea = g_string_new("");
    char c;
    if (read(fd, &c, 1) <= 0) exit(0);
    if (c != '\n') {
        g_string_append_c(linea, c);
        return G_SOURCE_CONTINUE;
    }
    const gboolean apagar = strcmp(linea->str, "apagar") == 0;
    if (apagar || strcmp(linea->str, "cancelar") == 0)
        g_dbus_connection_emit_signal(bus, NULL, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                      "PrepareForShutdown", g_variant_new("(b)", apagar), NULL);
    g_dbus_connection_flush_sync(bus, NULL, NULL);
    g_string_truncate(linea, 0);
    return G_SOURCE_CONTINUE;
}

int main(int argc, char** argv) {
    if (argc > 1) demora_maxima = g_ascii_strtoull(argv[1], NULL, 10);
    GError* error = NULL;
    bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, NULL, &error);
    if (!bus) {
        fprintf(stderr, "no bus: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* nodo = g_dbus_node_info_new_for_xml(kInterfaz, NULL);
    static const GDBusInterfaceVTable tabla = {al_llamar, al_leer, NULL, {0}};
    if (!g_dbus_connection_register_object(bus, "/org/freedesktop/login1", nodo->interfaces[0], &tabla, NULL,
                                           NULL, &error)) {
        fprintf(stderr, "register: %s\n", error->message);
        return 1;
    }
    GVariant* r = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.login1", 4u), NULL, G_DBUS_CALL_FLAGS_NONE, -1, NULL, &error);
    if (!r) {
        fprintf(stderr, "name: %s\n", error->message);
        return 1;
    }
    g_variant_unref(r);
    g_unix_fd_add(0, G_IO_IN | G_IO_HUP, al_leer_orden, NULL);
    printf("listo\n");
    fflush(stdout);
    g_main_loop_run(g_main_loop_new(NULL, FALSE));
    return 0;
}
