/** Spanish texts of the AI assistant: its chat and the service's messages. */
export const textosEs: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Adjuntar archivos',
  CARGANDO_PUNTOS: 'Cargando…',
  COMO_PUEDO_AYUDARTE_HOY: '¿Cómo puedo ayudarte hoy? Escribe tu pregunta...',
  CONTEXTOS_IA: 'Contextos',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'El archivo {0} supera los {1} y no se subirá.',
  EMPEZAR_DE_NUEVO: 'Empezar de nuevo',
  ENVIAR_PREGUNTA: 'Enviar la pregunta',
  EN_QUE_PUEDO_AYUDARTE: '¿En qué puedo ayudarte?',
  ERROR_INICIANDO_CONEXTO: 'Error iniciando el contexto',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: 'Error procesando línea del stream: {0}',
  ERROR_REDIMENSIONANDO_X: 'Error redimensionando {0}; no se subirá.',
  ESPERANDO_RESPUESTA: 'Esperando respuesta',
  ESPERANDO_RESPUESTA_IA: 'Esperando la respuesta de la IA',
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: '¡Hola! Esta es la IA de Quorvia',
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'La cantidad máxima de archivos a subir es {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    'La imagen {0} no pudo reducirse por debajo de {1} y no se subirá.',
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'La respuesta de Varnok IA no contiene un mensaje JSON',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'la respuesta no se puede leer por partes',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    'No se ha podido interpretar la respuesta JSON de Varnok IA',
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: 'No se ha podido leer la respuesta: {0}',
  PREGUNTA_LO_QUE_QUIERAS: 'Pregunta lo que quieras...',
  PREVISUALIZACION_DE_X: 'Previsualización de {0}',
  QUITAR_ARCHIVO_X: 'Quitar {0}',
  TITULO_ASISTENTE_IA: 'Varnok IA',
  TITULO_CHAT_IA: 'Varnok - IA',
  UN_SERVICIO_DE_VARNOK: 'Un servicio de Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok IA puede cometer errores.',
};
