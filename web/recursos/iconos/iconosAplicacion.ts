import {
  Activity,
  AlarmClock,
  ArrowLeftRight,
  BadgeEuro,
  Bell,
  BookOpen,
  Briefcase,
  Building,
  Building2,
  Calculator,
  Calendar,
  CalendarClock,
  CalendarHeart,
  CalendarRange,
  CalendarX,
  Camera,
  Car,
  ChartNoAxesColumn,
  ChartPie,
  Check,
  CircleHelp,
  CircleUser,
  ClipboardClock,
  Clock,
  Code,
  Coffee,
  Contact,
  CreditCard,
  DoorOpen,
  Eye,
  FileChartLine,
  FileClock,
  Flag,
  Globe,
  History,
  IdCard,
  Image,
  Import,
  Info,
  KeyRound,
  Languages,
  Layers,
  LayoutGrid,
  Link,
  ListTree,
  Lock,
  LockOpen,
  LogIn,
  LogOut,
  Mail,
  Map,
  MapPin,
  MapPinCheck,
  MessageCircle,
  Minus,
  MonitorCheck,
  Network,
  Paperclip,
  Pencil,
  Plug,
  Plus,
  Printer,
  QrCode,
  Receipt,
  ReceiptText,
  RectangleEllipsis,
  RefreshCw,
  Replace,
  Route,
  ScrollText,
  Search,
  Send,
  Settings,
  Share,
  ShieldCheck,
  ShieldPlus,
  Signpost,
  Sparkles,
  Star,
  Sun,
  SunMoon,
  Table,
  Tag,
  Target,
  Timer,
  Trash2,
  TriangleAlert,
  User,
  Users,
  UsersRound,
  X,
} from 'lucide';
import { lucide } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono } from './dibujarIcono';
import { MARCA_ACERCA_DE, MARCA_PAVEX } from './marca';

// The application's icons, named "icots_" and their role, drawn with Lucide's glyphs (ISC) and the
// product's own marks.

export const icots_acercaDe = dibujarIcono(MARCA_ACERCA_DE);
export const icots_pavex = dibujarIcono(MARCA_PAVEX, 'var(--quorvia-pavex, #1d4ed8)');
export const icots_jornada = dibujarIcono(lucide(Clock));
export const icots_fichaje = dibujarIcono(lucide(Timer));
export const icots_entrada = dibujarIcono(lucide(LogIn), 'var(--quorvia-entrada, #16a34a)');
export const icots_salida = dibujarIcono(lucide(LogOut), 'var(--quorvia-salida, #dc2626)');
export const icots_descanso = dibujarIcono(lucide(Coffee));
export const icots_historial = dibujarIcono(lucide(History));
export const icots_validar = dibujarIcono(lucide(ShieldCheck));
export const icots_supervisar = dibujarIcono(lucide(Eye));
export const icots_reclamar = dibujarIcono(lucide(Flag));
export const icots_presencia = dibujarIcono(lucide(MapPinCheck));
export const icots_ubicacion = dibujarIcono(lucide(MapPin));
export const icots_mapa = dibujarIcono(lucide(Map));
export const icots_distancia = dibujarIcono(lucide(Route));
export const icots_equipo = dibujarIcono(lucide(Users));
export const icots_actividadEquipo = dibujarIcono(lucide(UsersRound));
export const icots_partes = dibujarIcono(lucide(ClipboardClock));
export const icots_centroCoste = dibujarIcono(lucide(Target));
export const icots_actividad = dibujarIcono(lucide(Activity));
export const icots_cliente = dibujarIcono(lucide(Contact));
export const icots_etiqueta = dibujarIcono(lucide(Tag));
export const icots_presupuesto = dibujarIcono(lucide(Calculator));
export const icots_tarifa = dibujarIcono(lucide(BadgeEuro));
export const icots_periodo = dibujarIcono(lucide(CalendarRange));
export const icots_bloquear = dibujarIcono(lucide(Lock));
export const icots_desbloquear = dibujarIcono(lucide(LockOpen));
export const icots_mover = dibujarIcono(lucide(ArrowLeftRight));
export const icots_recordatorio = dibujarIcono(lucide(AlarmClock));
export const icots_icac = dibujarIcono(lucide(ShieldPlus));
export const icots_organizacion = dibujarIcono(lucide(Network));
export const icots_empresa = dibujarIcono(lucide(Building2));
export const icots_centroTrabajo = dibujarIcono(lucide(Building));
export const icots_departamento = dibujarIcono(lucide(ListTree));
export const icots_perfil = dibujarIcono(lucide(IdCard));
export const icots_tipoTrabajo = dibujarIcono(lucide(Briefcase));
export const icots_personal = dibujarIcono(lucide(User));
export const icots_permisos = dibujarIcono(lucide(KeyRound));
export const icots_modulos = dibujarIcono(lucide(LayoutGrid));
export const icots_calendario = dibujarIcono(lucide(Calendar));
export const icots_festivo = dibujarIcono(lucide(CalendarHeart));
export const icots_vacaciones = dibujarIcono(lucide(Sun));
export const icots_ausencia = dibujarIcono(lucide(CalendarX));
export const icots_horario = dibujarIcono(lucide(CalendarClock));
export const icots_zonaHoraria = dibujarIcono(lucide(Globe));
export const icots_importar = dibujarIcono(lucide(Import));
export const icots_exportar = dibujarIcono(lucide(Share));
export const icots_camposExtra = dibujarIcono(lucide(RectangleEllipsis));
export const icots_reasignar = dibujarIcono(lucide(Replace));
export const icots_log = dibujarIcono(lucide(ScrollText));
export const icots_notasGastos = dibujarIcono(lucide(Receipt));
export const icots_justificante = dibujarIcono(lucide(ReceiptText));
export const icots_adjunto = dibujarIcono(lucide(Paperclip));
export const icots_qr = dibujarIcono(lucide(QrCode));
export const icots_camara = dibujarIcono(lucide(Camera));
export const icots_imagen = dibujarIcono(lucide(Image));
export const icots_tarjeta = dibujarIcono(lucide(CreditCard));
export const icots_kilometraje = dibujarIcono(lucide(Car));
export const icots_informes = dibujarIcono(lucide(ChartPie));
export const icots_informe = dibujarIcono(lucide(FileChartLine));
export const icots_informeProgramado = dibujarIcono(lucide(FileClock));
export const icots_imprimir = dibujarIcono(lucide(Printer));
export const icots_api = dibujarIcono(lucide(Code));
export const icots_powerBi = dibujarIcono(lucide(ChartNoAxesColumn));
export const icots_conector = dibujarIcono(lucide(Plug));
export const icots_documentacion = dibujarIcono(lucide(BookOpen));
export const icots_enlace = dibujarIcono(lucide(Link));
export const icots_asistenteIa = dibujarIcono(lucide(Sparkles), 'var(--quorvia-asistente, #7c3aed)');
export const icots_chat = dibujarIcono(lucide(MessageCircle));
export const icots_ayuda = dibujarIcono(lucide(CircleHelp));
export const icots_tour = dibujarIcono(lucide(Signpost));
export const icots_info = dibujarIcono(lucide(Info));
export const icots_aviso = dibujarIcono(lucide(TriangleAlert));
export const icots_notificacion = dibujarIcono(lucide(Bell));
export const icots_usuario = dibujarIcono(lucide(CircleUser));
export const icots_cerrarSesion = dibujarIcono(lucide(DoorOpen));
export const icots_idioma = dibujarIcono(lucide(Languages));
export const icots_tema = dibujarIcono(lucide(SunMoon));
export const icots_configuracion = dibujarIcono(lucide(Settings));
export const icots_actualizar = dibujarIcono(lucide(RefreshCw));
export const icots_inicioSesionSistema = dibujarIcono(lucide(MonitorCheck));
export const icots_buscar = dibujarIcono(lucide(Search));
export const icots_favorito = dibujarIcono(lucide(Star));
export const icots_capas = dibujarIcono(lucide(Layers));
export const icots_tabla = dibujarIcono(lucide(Table));
export const icots_anadir = dibujarIcono(lucide(Plus));
export const icots_quitar = dibujarIcono(lucide(Minus));
export const icots_eliminar = dibujarIcono(lucide(Trash2));
export const icots_editar = dibujarIcono(lucide(Pencil));
export const icots_enviar = dibujarIcono(lucide(Send));
export const icots_correo = dibujarIcono(lucide(Mail));
export const icots_cerrar = dibujarIcono(lucide(X));
export const icots_aceptar = dibujarIcono(lucide(Check));
