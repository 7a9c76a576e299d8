/** French texts of the AI assistant, loaded on demand. */
export const mensajes_fr: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Joindre des fichiers',
  CARGANDO_PUNTOS: 'Chargement…',
  COMO_PUEDO_AYUDARTE_HOY: "Comment puis-je vous aider aujourd'hui ? Écrivez votre question...",
  CONTEXTOS_IA: 'Contextes',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'Le fichier {0} dépasse {1} et ne sera pas envoyé.',
  EMPEZAR_DE_NUEVO: 'Recommencer',
  ENVIAR_PREGUNTA: 'Envoyer la question',
  EN_QUE_PUEDO_AYUDARTE: 'Comment puis-je vous aider ?',
  ERROR_INICIANDO_CONEXTO: 'Erreur lors du démarrage du contexte',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: "Erreur lors du traitement d'une ligne du flux : {0}",
  ERROR_REDIMENSIONANDO_X: 'Erreur lors du redimensionnement de {0} ; il ne sera pas envoyé.',
  ESPERANDO_RESPUESTA: 'En attente de réponse',
  ESPERANDO_RESPUESTA_IA: "En attente de la réponse de l'IA",
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: "Bonjour ! Voici l'IA de Quorvia",
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'Le nombre maximal de fichiers à envoyer est {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    "L'image {0} n'a pas pu être réduite sous {1} et ne sera pas envoyée.",
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'La réponse de Varnok IA ne contient pas de message JSON',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'la réponse ne peut pas être lue par morceaux',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    "La réponse JSON de Varnok IA n'a pas pu être interprétée",
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: "La réponse n'a pas pu être lue : {0}",
  PREGUNTA_LO_QUE_QUIERAS: 'Posez votre question...',
  PREVISUALIZACION_DE_X: 'Aperçu de {0}',
  QUITAR_ARCHIVO_X: 'Retirer {0}',
  TITULO_ASISTENTE_IA: 'Varnok IA',
  TITULO_CHAT_IA: 'Varnok - IA',
  UN_SERVICIO_DE_VARNOK: 'Un service de Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'Varnok IA peut faire des erreurs.',
};
