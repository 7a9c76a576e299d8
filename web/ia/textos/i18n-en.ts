/** English texts of the AI assistant, loaded on demand. */
export const mensajes_en: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Attach files',
  CARGANDO_PUNTOS: 'Loading…',
  COMO_PUEDO_AYUDARTE_HOY: 'How can I help you today? Type your question...',
  CONTEXTOS_IA: 'Contexts',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'The file {0} exceeds {1} and will not be uploaded.',
  EMPEZAR_DE_NUEVO: 'Start over',
  ENVIAR_PREGUNTA: 'Send the question',
  EN_QUE_PUEDO_AYUDARTE: 'How can I help you?',
  ERROR_INICIANDO_CONEXTO: 'Error starting the context',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: 'Error processing stream line: {0}',
  ERROR_REDIMENSIONANDO_X: 'Error resizing {0}; it will not be uploaded.',
  ESPERANDO_RESPUESTA: 'Waiting for a reply',
  ESPERANDO_RESPUESTA_IA: "Waiting for the AI's reply",
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: 'Hello! This is the Quorvia AI',
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'The maximum number of files to upload is {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    'The image {0} could not be reduced below {1} and will not be uploaded.',
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'The Varnok AI reply does not contain a JSON message',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'the response cannot be read in pieces',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    'The JSON reply from Varnok AI could not be read',
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: 'The response could not be read: {0}',
  PREGUNTA_LO_QUE_QUIERAS: 'Ask anything...',
  PREVISUALIZACION_DE_X: 'Preview of {0}',
  QUITAR_ARCHIVO_X: 'Remove {0}',
  TITULO_ASISTENTE_IA: 'Varnok AI',
  TITULO_CHAT_IA: 'Varnok - AI',
  UN_SERVICIO_DE_VARNOK: 'A Varnok service',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok AI can make mistakes.',
};
