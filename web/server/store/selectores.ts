import type { EstadoStore } from './store';

// One selector per field, named select plus the field. Where two slices share a field name, the second
// one carries its slice's name.

type S = EstadoStore;

// sesion
export const selectLocale = (e: S) => e.sesion.locale;
export const selectConexion = (e: S) => e.sesion.conexion;
export const selectEstado = (e: S) => e.sesion.estado;
export const selectUsuario = (e: S) => e.sesion.usuario;
export const selectModoSoporte = (e: S) => e.sesion.modoSoporte;
export const selectIdAccion = (e: S) => e.sesion.idAccion;

// core
export const selectEmpresa = (e: S) => e.core.empresa;
export const selectPersonal = (e: S) => e.core.personal;
export const selectIdPersonalAdministrar = (e: S) => e.core.idPersonalAdministrar;
export const selectPermisos = (e: S) => e.core.permisos;
export const selectModulos = (e: S) => e.core.modulos;
export const selectConsejosPendientes = (e: S) => e.core.consejosPendientes;
export const selectConsejosCancelados = (e: S) => e.core.consejosCancelados;
export const selectVersionLogo = (e: S) => e.core.versionLogo;
export const selectCalendarios = (e: S) => e.core.calendarios;
export const selectCalendariosEmpresa = (e: S) => e.core.calendariosEmpresa;
export const selectFiestas = (e: S) => e.core.fiestas;
export const selectHorarios = (e: S) => e.core.horarios;
export const selectPrimerFechaAusencias = (e: S) => e.core.primerFechaAusencias;
export const selectUltimaFechaAusencias = (e: S) => e.core.ultimaFechaAusencias;
export const selectAusencias = (e: S) => e.core.ausencias;
export const selectVersionAusenciasSupervisadas = (e: S) => e.core.versionAusenciasSupervisadas;
export const selectVersionCalendarios = (e: S) => e.core.versionCalendarios;
export const selectAvisos = (e: S) => e.core.avisos;

// organizacion
export const selectCentrosTrabajo = (e: S) => e.organizacion.centrosTrabajo;
export const selectDepartamentos = (e: S) => e.organizacion.departamentos;
export const selectTiposTrabajo = (e: S) => e.organizacion.tiposTrabajo;
export const selectPerfiles = (e: S) => e.organizacion.perfiles;
export const selectTiposAusencia = (e: S) => e.organizacion.tiposAusencia;
export const selectConfiguracionOrganizacion = (e: S) => e.organizacion.configuracionOrganizacion;

// tiempos
export const selectGrupos = (e: S) => e.tiempos.grupos;
export const selectClientes = (e: S) => e.tiempos.clientes;
export const selectClientesVisibles = (e: S) => e.tiempos.clientesVisibles;
export const selectClientesAsignados = (e: S) => e.tiempos.clientesAsignados;
export const selectCentrosCosteVisibles = (e: S) => e.tiempos.centrosCosteVisibles;
export const selectCentrosCosteAsignados = (e: S) => e.tiempos.centrosCosteAsignados;
export const selectCentrosCoste = (e: S) => e.tiempos.centrosCoste;
export const selectActividades = (e: S) => e.tiempos.actividades;
export const selectGruposActividad = (e: S) => e.tiempos.gruposActividad;
export const selectEtiquetas = (e: S) => e.tiempos.etiquetas;
export const selectGruposEtiqueta = (e: S) => e.tiempos.gruposEtiqueta;
export const selectActividadesDepartamento = (e: S) => e.tiempos.actividadesDepartamento;
export const selectConfiguracionTiempos = (e: S) => e.tiempos.configuracionTiempos;
export const selectVersionPartesTiempo = (e: S) => e.tiempos.versionPartesTiempo;
export const selectVersionPresupuestos = (e: S) => e.tiempos.versionPresupuestos;
export const selectVersionEquipos = (e: S) => e.tiempos.versionEquipos;

// fichaje
export const selectConfiguracionPersonalFichaje = (e: S) => e.fichaje.configuracionPersonalFichaje;
export const selectConfiguracionGrupoFichaje = (e: S) => e.fichaje.configuracionGrupoFichaje;
export const selectUbicaciones = (e: S) => e.fichaje.ubicaciones;
export const selectMisValidaciones = (e: S) => e.fichaje.misValidaciones;
export const selectConfiguracionesGruposFichaje = (e: S) => e.fichaje.configuracionesGruposFichaje;
export const selectConfiguracionesPersonalFichaje = (e: S) => e.fichaje.configuracionesPersonalFichaje;
export const selectVersionJornadas = (e: S) => e.fichaje.versionJornadas;
export const selectVersionConfiguracionFichaje = (e: S) => e.fichaje.versionConfiguracionFichaje;

// estadoFichaje
export const selectPresente = (e: S) => e.estadoFichaje.presente;
export const selectJornada = (e: S) => e.estadoFichaje.jornada;
export const selectFichas = (e: S) => e.estadoFichaje.fichas;
export const selectFechaJornadaActual = (e: S) => e.estadoFichaje.fechaJornadaActual;

// preferencias
export const selectPreferencias = (e: S) => e.preferencias;
export const selectPreferenciasLocale = (e: S) => e.preferencias.locale;
export const selectTema = (e: S) => e.preferencias.tema;
export const selectTamanio = (e: S) => e.preferencias.tamanio;
export const selectEfectosAnimacion = (e: S) => e.preferencias.efectosAnimacion;
export const selectPreferenciasGeneral = (e: S) => e.preferencias.general;
export const selectPreferenciasTiempos = (e: S) => e.preferencias.tiempos;
export const selectPreferenciasFichaje = (e: S) => e.preferencias.fichaje;

// gastos
export const selectConfiguracionGastos = (e: S) => e.gastos.configuracion;
export const selectEquipoGastos = (e: S) => e.gastos.equipo;
export const selectTareasPendientes = (e: S) => e.gastos.tareasPendientes;
export const selectTiposGasto = (e: S) => e.gastos.tiposGasto;
export const selectVersionNotasGastos = (e: S) => e.gastos.versionNotasGastos;
