/** Catalan texts of the AI assistant, loaded on demand. */
export const mensajes_ca: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Adjuntar fitxers',
  CARGANDO_PUNTOS: 'Carregant…',
  COMO_PUEDO_AYUDARTE_HOY: 'Com et puc ajudar avui? Escriu la teva pregunta...',
  CONTEXTOS_IA: 'Contextos',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'El fitxer {0} supera els {1} i no es pujarà.',
  EMPEZAR_DE_NUEVO: 'Començar de nou',
  ENVIAR_PREGUNTA: 'Enviar la pregunta',
  EN_QUE_PUEDO_AYUDARTE: 'En què et puc ajudar?',
  ERROR_INICIANDO_CONEXTO: 'Error en iniciar el context',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: 'Error en processar una línia del flux: {0}',
  ERROR_REDIMENSIONANDO_X: 'Error en redimensionar {0}; no es pujarà.',
  ESPERANDO_RESPUESTA: "S'està esperant la resposta",
  ESPERANDO_RESPUESTA_IA: "S'està esperant la resposta de la IA",
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: 'Hola! Aquesta és la IA de Quorvia',
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'La quantitat màxima de fitxers que es poden pujar és {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    "La imatge {0} no s'ha pogut reduir per sota de {1} i no es pujarà.",
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'La resposta de Varnok IA no conté cap missatge JSON',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'la resposta no es pot llegir per parts',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    "No s'ha pogut interpretar la resposta JSON de Varnok IA",
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: "No s'ha pogut llegir la resposta: {0}",
  PREGUNTA_LO_QUE_QUIERAS: 'Pregunta el que vulguis...',
  PREVISUALIZACION_DE_X: 'Previsualització de {0}',
  QUITAR_ARCHIVO_X: 'Treure {0}',
  TITULO_ASISTENTE_IA: 'Varnok IA',
  TITULO_CHAT_IA: 'Varnok - IA',
  UN_SERVICIO_DE_VARNOK: 'Un servei de Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok IA pot cometre errors.',
};
