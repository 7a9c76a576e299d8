/** German texts of the AI assistant, loaded on demand. */
export const mensajes_de: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Dateien anhängen',
  CARGANDO_PUNTOS: 'Wird geladen…',
  COMO_PUEDO_AYUDARTE_HOY: 'Wie kann ich heute helfen? Schreiben Sie Ihre Frage...',
  CONTEXTOS_IA: 'Kontexte',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'Die Datei {0} ist größer als {1} und wird nicht hochgeladen.',
  EMPEZAR_DE_NUEVO: 'Neu beginnen',
  ENVIAR_PREGUNTA: 'Frage senden',
  EN_QUE_PUEDO_AYUDARTE: 'Wobei kann ich helfen?',
  ERROR_INICIANDO_CONEXTO: 'Fehler beim Starten des Kontexts',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: 'Fehler beim Verarbeiten einer Zeile des Streams: {0}',
  ERROR_REDIMENSIONANDO_X: 'Fehler beim Verkleinern von {0}; die Datei wird nicht hochgeladen.',
  ESPERANDO_RESPUESTA: 'Warten auf Antwort',
  ESPERANDO_RESPUESTA_IA: 'Warten auf die Antwort der KI',
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: 'Hallo! Hier ist die KI von Quorvia',
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'Es können höchstens {0} Dateien hochgeladen werden.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    'Das Bild {0} konnte nicht unter {1} verkleinert werden und wird nicht hochgeladen.',
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'Die Antwort von Varnok KI enthält keine JSON-Nachricht',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'die Antwort kann nicht stückweise gelesen werden',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    'Die JSON-Antwort von Varnok KI konnte nicht ausgewertet werden',
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: 'Die Antwort konnte nicht gelesen werden: {0}',
  PREGUNTA_LO_QUE_QUIERAS: 'Fragen Sie, was Sie möchten...',
  PREVISUALIZACION_DE_X: 'Vorschau von {0}',
  QUITAR_ARCHIVO_X: '{0} entfernen',
  TITULO_ASISTENTE_IA: 'Varnok KI',
  TITULO_CHAT_IA: 'Varnok - KI',
  UN_SERVICIO_DE_VARNOK: 'Ein Dienst von Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok KI kann Fehler machen.',
};
