/** Portuguese texts of the AI assistant, loaded on demand. */
export const mensajes_pt: Record<string, string> = {
  ADJUNTAR_ARCHIVOS: 'Anexar ficheiros',
  CARGANDO_PUNTOS: 'A carregar…',
  COMO_PUEDO_AYUDARTE_HOY: 'Como posso ajudar hoje? Escreva a sua pergunta...',
  CONTEXTOS_IA: 'Contextos',
  EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA: 'O ficheiro {0} excede {1} e não será enviado.',
  EMPEZAR_DE_NUEVO: 'Recomeçar',
  ENVIAR_PREGUNTA: 'Enviar a pergunta',
  EN_QUE_PUEDO_AYUDARTE: 'Em que posso ajudar?',
  ERROR_INICIANDO_CONEXTO: 'Erro ao iniciar o contexto',
  ERROR_PROCESANDO_LINEA_DEL_STREAM: 'Erro ao processar uma linha do fluxo: {0}',
  ERROR_REDIMENSIONANDO_X: 'Erro ao redimensionar {0}; não será enviado.',
  ESPERANDO_RESPUESTA: 'A aguardar resposta',
  ESPERANDO_RESPUESTA_IA: 'A aguardar a resposta da IA',
  HOLA_ESTA_ES_LA_IA_DE_QUORVIA: 'Olá! Esta é a IA da Quorvia',
  LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X: 'O número máximo de ficheiros a enviar é {0}.',
  LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X:
    'A imagem {0} não pôde ser reduzida abaixo de {1} e não será enviada.',
  LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON:
    'A resposta da Varnok IA não contém uma mensagem JSON',
  LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES: 'a resposta não pode ser lida por partes',
  NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA:
    'Não foi possível interpretar a resposta JSON da Varnok IA',
  NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X: 'Não foi possível ler a resposta: {0}',
  PREGUNTA_LO_QUE_QUIERAS: 'Pergunte o que quiser...',
  PREVISUALIZACION_DE_X: 'Pré-visualização de {0}',
  QUITAR_ARCHIVO_X: 'Remover {0}',
  TITULO_ASISTENTE_IA: 'Varnok IA',
  TITULO_CHAT_IA: 'Varnok - IA',
  UN_SERVICIO_DE_VARNOK: 'Um serviço da Varnok',
  VARNOK_IA_PUEDE_COMETER_ERRORES: 'A Varnok IA pode cometer erros.',
};
