/** Italian texts of the AI assistant, loaded on demand. */
export const mensajes_it: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Allega file',
  CARGANDO_PUNTOS: 'Caricamento…',
  COMO_PUEDO_AYUDARTE_HOY: 'Come posso aiutarti oggi? Scrivi la tua domanda...',
  CONTEXTOS_IA: 'Contesti',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'Il file {0} supera {1} e non verrà caricato.',
  EMPEZAR_DE_NUEVO: 'Ricomincia',
  ENVIAR_PREGUNTA: 'Invia la domanda',
  EN_QUE_PUEDO_AYUDARTE: 'Come posso aiutarti?',
  ERROR_INICIANDO_CONEXTO: "Errore durante l'avvio del contesto",
  ERROR_PROCESANDO_LINEA_DEL_STREAM: "Errore durante l'elaborazione di una riga del flusso: {0}",
  ERROR_REDIMENSIONANDO_X: 'Errore nel ridimensionare {0}; non verrà caricato.',
  ESPERANDO_RESPUESTA: 'In attesa di risposta',
  ESPERANDO_RESPUESTA_IA: "In attesa della risposta dell'IA",
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: "Ciao! Questa è l'IA di Quorvia",
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'Il numero massimo di file da caricare è {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    "L'immagine {0} non è stata ridotta sotto {1} e non verrà caricata.",
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'La risposta di Varnok IA non contiene un messaggio JSON',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'la risposta non può essere letta a blocchi',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    'Non è stato possibile interpretare la risposta JSON di Varnok IA',
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: 'Impossibile leggere la risposta: {0}',
  PREGUNTA_LO_QUE_QUIERAS: 'Chiedi quello che vuoi...',
  PREVISUALIZACION_DE_X: 'Anteprima di {0}',
  QUITAR_ARCHIVO_X: 'Rimuovi {0}',
  TITULO_ASISTENTE_IA: 'Varnok IA',
  TITULO_CHAT_IA: 'Varnok - IA',
  UN_SERVICIO_DE_VARNOK: 'Un servizio di Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok IA può commettere errori.',
};
