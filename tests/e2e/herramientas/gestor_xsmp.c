// A stand-in X session manager (XSMP over ICE, through libSM), for the end-to-end tests of the program's
// end-of-session guard. It prints "listo <SESSION_MANAGER value>" once it listens, then one line per
// event: "registrado <id>", "propiedad <name>", "hecho <1|0>" (save-yourself-done and its success),
// "cerrado". Commands, one per line on standard input: "cerrar-sesion" (a logout: save-yourself with
// shutdown), "cerrar-sesion-rapido" (the same, fast), "guardar" (a checkpoint: no shutdown), "morir".
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Runs a single-threaded poll loop over standard input, the ICE listening sockets and the accepted
// connections. Input lines go to orden, which sends requests to the current client; traffic on a
// connection goes through IceProcessMessages, which calls the al_ and sin_ callbacks that
// al_nuevo_cliente installed. The callbacks print the events that a test reads. The loop and the
// callbacks share cliente and the connection table without locks, since everything runs on one
// thread.
#define MAXIMO 16

// The client that commands go to: the latest one to connect, or NULL before the first and after
// that one has closed.
static SmsConn cliente;
// Only the first numero_conexiones entries are live, with no gaps between them.
static IceConn conexiones[MAXIMO];
static int numero_conexiones;

// The format must hold exactly one %s, which is why events without a value end in "%s" and pass
// "". The flush matters because stdout is block-buffered on a pipe, where a waiting reader would
// see nothing.
static void decir(const char* formato, const char* valor) {
    printf(formato, valor);
    putchar('\n');
    fflush(stdout);
}

static Status al_registrar(SmsConn sms, SmPointer datos, char* anterior) {
    (void)datos;
    (void)anterior;
    // Generating an id can fail and give NULL; the fixed one then stands in, allocated with strdup
    // so that the same free fits both.
    char* id = SmsGenerateClientID(sms);
    if (!id) id = strdup("1quorvia-prueba");
    SmsRegisterClientReply(sms, id);
    decir("registrado %s", id);
    free(id);
    // A new client is asked for a first, local save (the protocol's rule for new clients).
    SmsSaveYourself(sms, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

static void al_hecho(SmsConn sms, SmPointer datos, Bool exito) {
    (void)sms;
    (void)datos;
    decir("hecho %s", exito ? "1" : "0");
}

static void al_cerrar(SmsConn sms, SmPointer datos, int n, char** motivos) {
    (void)datos;
    SmFreeReasons(n, motivos);
    // An older client that closes must not clear a newer one that has taken its place.
    if (sms == cliente) cliente = NULL;
    decir("cerrado%s", "");
}

// The callback owns the array and each property in it, so both are freed here once the names are
// printed.
static void al_fijar_propiedades(SmsConn sms, SmPointer datos, int n, SmProp** propiedades) {
    (void)sms;
    (void)datos;
    for (int i = 0; i < n; i++) {
        decir("propiedad %s", propiedades[i]->name);
        SmFreeProperty(propiedades[i]);
    }
    free(propiedades);
}

static void al_borrar_propiedades(SmsConn sms, SmPointer datos, int n, char** nombres) {
    (void)sms;
    (void)datos;
    for (int i = 0; i < n; i++) free(nombres[i]);
    free(nombres);
}

static void al_pedir_propiedades(SmsConn sms, SmPointer datos) {
    (void)datos;
    // Properties are printed when set but not stored, so a query gets an empty list.
    SmsReturnProperties(sms, 0, NULL);
}

static void sin_respuesta(SmsConn sms, SmPointer datos, int tipo, Bool fin, int estilo, Bool rapido,
                          Bool global) {
    (void)sms, (void)datos, (void)tipo, (void)fin, (void)estilo, (void)rapido, (void)global;
}

// Grants the second phase at once, with no wait for other clients to finish their first.
static void sin_fase2(SmsConn sms, SmPointer datos) {
    (void)datos;
    SmsSaveYourselfPhase2(sms);
}

// Lets the client interact with the user straight away; no queue of clients is kept.
static void sin_interaccion(SmsConn sms, SmPointer datos, int tipo) {
    (void)datos;
    (void)tipo;
    SmsInteract(sms);
}

static void sin_fin_interaccion(SmsConn sms, SmPointer datos, Bool cancelar) {
    (void)sms, (void)datos, (void)cancelar;
}

// Called by libSM for each new client. A callback counts only if its bit is also in the mask, so
// the two lists must change together. Returning 1 accepts the client.
static Status al_nuevo_cliente(SmsConn sms, SmPointer datos, unsigned long* mascara, SmsCallbacks* c,
                               char** fallo) {
    (void)datos;
    (void)fallo;
    memset(c, 0, sizeof *c);
    c->register_client.callback = al_registrar;
    c->interact_request.callback = sin_interaccion;
    c->interact_done.callback = sin_fin_interaccion;
    c->save_yourself_request.callback = sin_respuesta;
    c->save_yourself_phase2_request.callback = sin_fase2;
    c->save_yourself_done.callback = al_hecho;
    c->close_connection.callback = al_cerrar;
    c->set_properties.callback = al_fijar_propiedades;
    c->delete_properties.callback = al_borrar_propiedades;
    c->get_properties.callback = al_pedir_propiedades;
    *mascara = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
               SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
               SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
               SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    cliente = sms;
    return 1;
}

// Accepts every host, so the program under test can connect without an authentication cookie.
static Bool cualquier_host(char* host) {
    (void)host;
    return True;
}

// ICE's default handler would exit the process when a client drops its connection. Returning
// instead lets IceProcessMessages report the I/O error, and the main loop then removes that
// connection.
static void sin_errores_es(IceConn c) {
    (void)c;
}

// Fills the gap with the last entry, so order is not kept: with three connections, quitar(0) moves
// entry 2 to 0 and leaves two.
static void quitar(int i) {
    IceCloseConnection(conexiones[i]);
    conexiones[i] = conexiones[--numero_conexiones];
}

static void orden(const char* linea) {
    // Checked before the text is compared, so without a client even an unknown line gets
    // "sin-cliente"; with one, an unknown line sends nothing.
    if (!cliente) {
        decir("sin-cliente%s", "");
        return;
    }
    if (!strcmp(linea, "cerrar-sesion"))
        SmsSaveYourself(cliente, SmSaveGlobal, True, SmInteractStyleAny, False);
    else if (!strcmp(linea, "cerrar-sesion-rapido"))
        SmsSaveYourself(cliente, SmSaveGlobal, True, SmInteractStyleNone, True);
    else if (!strcmp(linea, "guardar"))
        SmsSaveYourself(cliente, SmSaveBoth, False, SmInteractStyleNone, False);
    else if (!strcmp(linea, "morir"))
        SmsDie(cliente);
    for (int i = 0; i < numero_conexiones; i++) IceFlush(conexiones[i]);
}

int main(void) {
    char error[256] = "";
    IceSetIOErrorHandler(sin_errores_es);
    if (!SmsInitialize("quorvia-pruebas", "1", al_nuevo_cliente, NULL, cualquier_host, sizeof error, error)) {
        fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int n_escuchas = 0;
    IceListenObj* escuchas = NULL;
    if (!IceListenForConnections(&n_escuchas, &escuchas, sizeof error, error)) {
        fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < n_escuchas; i++) IceSetHostBasedAuthProc(escuchas[i], cualquier_host);
    char* ids = IceComposeNetworkIdList(n_escuchas, escuchas);
    decir("listo %s", ids);
    free(ids);

    char linea[256];
    size_t largo = 0;
    for (;;) {
        // Entry 0 is standard input, then come the listening sockets, then the connections; the
        // loops below find their entries by that order.
        struct pollfd p[1 + MAXIMO + MAXIMO];
        int n = 0;
        p[n++] = (struct pollfd){.fd = 0, .events = POLLIN};
        for (int i = 0; i < n_escuchas; i++)
            p[n++] = (struct pollfd){.fd = IceGetListenConnectionNumber(escuchas[i]), .events = POLLIN};
        for (int i = 0; i < numero_conexiones; i++)
            p[n++] = (struct pollfd){.fd = IceConnectionNumber(conexiones[i]), .events = POLLIN};
        if (poll(p, (nfds_t)n, -1) < 0) continue;
        if (p[0].revents) {
            char c;
            // Reads single bytes past stdio, whose buffer could hold a full line that poll does
            // not see. End of input ends the program with success.
            const ssize_t leido = read(0, &c, 1);
            if (leido <= 0) return 0;
            if (c == '\n') {
                linea[largo] = 0;
                largo = 0;
                orden(linea);
            } else if (largo + 1 < sizeof linea) {
                linea[largo++] = c;
            }
        }
        for (int i = 0; i < n_escuchas; i++) {
            // With the table full, the connection stays pending on its socket until a slot is
            // free.
            if (!p[1 + i].revents || numero_conexiones == MAXIMO) continue;
            IceAcceptStatus estado;
            IceConn nueva = IceAcceptConnection(escuchas[i], &estado);
            if (!nueva) continue;
            IceConnectStatus c;
            // The handshake needs several messages, so they are processed here until ICE accepts
            // or refuses. After an I/O error the status is not accepted, and the connection is
            // closed below.
            while ((c = IceConnectionStatus(nueva)) == IceConnectPending)
                if (IceProcessMessages(nueva, NULL, NULL) == IceProcessMessagesIOError) break;
            if (c == IceConnectAccepted)
                conexiones[numero_conexiones++] = nueva;
            else
                IceCloseConnection(nueva);
        }
        // Runs downward because quitar moves the last entry into the freed slot: that entry has
        // already been visited, so none is skipped.
        for (int i = numero_conexiones - 1; i >= 0; i--) {
            if (!p[1 + n_escuchas + i].revents) continue;
            if (IceProcessMessages(conexiones[i], NULL, NULL) != IceProcessMessagesSuccess) quitar(i);
        }
    }
}
