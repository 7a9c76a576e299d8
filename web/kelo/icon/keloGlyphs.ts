import {
  ArrowDown,
  ArrowDownWideNarrow,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowUpNarrowWide,
  Check,
  ChevronsDown,
  ChevronsLeft,
  ChevronsRight,
  ChevronsUp,
  CircleAlert,
  CircleCheck,
  CircleMinus,
  CirclePlus,
  CircleX,
  ClipboardPaste,
  Clock,
  Download,
  EllipsisVertical,
  ExternalLink,
  File,
  FileImage,
  FilePlus,
  FolderClosed,
  FolderOpen,
  FolderPlus,
  Funnel,
  GripVertical,
  Info,
  Link,
  ListPlus,
  ListX,
  Lock,
  Menu,
  Minus,
  Redo,
  Save,
  Scissors,
  Search,
  Send,
  Settings,
  Square,
  SquareCheck,
  SquareMinus,
  SquarePlus,
  Undo,
  Upload,
  ZoomIn,
  ZoomOut,
} from 'lucide';
import mAdd from '@material-symbols/svg-400/rounded/add.svg?raw';
import mArrowBackIosNew from '@material-symbols/svg-400/rounded/arrow_back_ios_new.svg?raw';
import mArrowDropDown from '@material-symbols/svg-400/rounded/arrow_drop_down.svg?raw';
import mArrowForwardIos from '@material-symbols/svg-400/rounded/arrow_forward_ios.svg?raw';
import mArrowRight from '@material-symbols/svg-400/rounded/arrow_right.svg?raw';
import mCalendarToday from '@material-symbols/svg-400/rounded/calendar_today.svg?raw';
import mClose from '@material-symbols/svg-400/rounded/close.svg?raw';
import mContentCopy from '@material-symbols/svg-400/rounded/content_copy.svg?raw';
import mDelete from '@material-symbols/svg-400/rounded/delete.svg?raw';
import mDescription from '@material-symbols/svg-400/rounded/description.svg?raw';
import mEdit from '@material-symbols/svg-400/rounded/edit.svg?raw';
import mHelp from '@material-symbols/svg-400/rounded/help.svg?raw';
import mHome from '@material-symbols/svg-400/rounded/home.svg?raw';
import mKeyboardArrowDown from '@material-symbols/svg-400/rounded/keyboard_arrow_down.svg?raw';
import mKeyboardArrowUp from '@material-symbols/svg-400/rounded/keyboard_arrow_up.svg?raw';
import mLockOpenRight from '@material-symbols/svg-400/rounded/lock_open_right.svg?raw';
import mMoreHoriz from '@material-symbols/svg-400/rounded/more_horiz.svg?raw';
import mRefresh from '@material-symbols/svg-400/rounded/refresh.svg?raw';
import mVisibility from '@material-symbols/svg-400/rounded/visibility.svg?raw';
import mVisibilityOff from '@material-symbols/svg-400/rounded/visibility_off.svg?raw';
import mWarning from '@material-symbols/svg-400/rounded/warning.svg?raw';
import { keloGlyph, lucide, material, strokes } from './keloIconDrawing';

// The framework's basic glyphs, one export each so that a control's bundle holds only those it shows.
// Sources: Lucide (ISC) for the stroked glyphs, Material Symbols Rounded (Apache 2.0) for the filled ones;
// the window buttons are drawings of our own, thinner, as title bars draw them.

export const chevronDown = keloGlyph(material(mKeyboardArrowDown));
export const chevronUp = keloGlyph(material(mKeyboardArrowUp));
export const chevronLeft = keloGlyph(material(mArrowBackIosNew));
export const chevronRight = keloGlyph(material(mArrowForwardIos));
export const chevronsLeft = keloGlyph(lucide(ChevronsLeft));
export const chevronsRight = keloGlyph(lucide(ChevronsRight));
export const chevronsUp = keloGlyph(lucide(ChevronsUp));
export const chevronsDown = keloGlyph(lucide(ChevronsDown));
export const arrowUp = keloGlyph(lucide(ArrowUp));
export const arrowDown = keloGlyph(lucide(ArrowDown));
export const arrowLeft = keloGlyph(lucide(ArrowLeft));
export const arrowRight = keloGlyph(lucide(ArrowRight));
export const caretDown = keloGlyph(material(mArrowDropDown));
export const caretRight = keloGlyph(material(mArrowRight));

export const plus = keloGlyph(material(mAdd));
export const minus = keloGlyph(lucide(Minus));
export const check = keloGlyph(lucide(Check));
export const close = keloGlyph(material(mClose));
export const circleCheck = keloGlyph(lucide(CircleCheck));
export const circleX = keloGlyph(lucide(CircleX));
export const circlePlus = keloGlyph(lucide(CirclePlus));
export const circleMinus = keloGlyph(lucide(CircleMinus));
export const squareCheck = keloGlyph(lucide(SquareCheck));
export const square = keloGlyph(lucide(Square));
export const treeExpand = keloGlyph(lucide(SquarePlus));
export const treeCollapse = keloGlyph(lucide(SquareMinus));

export const file = keloGlyph(lucide(File));
export const fileText = keloGlyph(material(mDescription));
export const filePlus = keloGlyph(lucide(FilePlus));
export const fileImage = keloGlyph(lucide(FileImage));
export const folder = keloGlyph(lucide(FolderClosed));
export const folderOpen = keloGlyph(lucide(FolderOpen));
export const folderPlus = keloGlyph(lucide(FolderPlus));
export const trash = keloGlyph(material(mDelete));
export const copy = keloGlyph(material(mContentCopy));
export const paste = keloGlyph(lucide(ClipboardPaste));
export const cut = keloGlyph(lucide(Scissors));
export const edit = keloGlyph(material(mEdit));
export const save = keloGlyph(lucide(Save));

export const search = keloGlyph(lucide(Search));
export const filter = keloGlyph(lucide(Funnel));
export const sortAscending = keloGlyph(lucide(ArrowUpNarrowWide));
export const sortDescending = keloGlyph(lucide(ArrowDownWideNarrow));
export const menu = keloGlyph(lucide(Menu));
export const moreHorizontal = keloGlyph(material(mMoreHoriz));
export const moreVertical = keloGlyph(lucide(EllipsisVertical));
export const dragHandle = keloGlyph(lucide(GripVertical));
export const eye = keloGlyph(material(mVisibility));
export const eyeOff = keloGlyph(material(mVisibilityOff));
export const lock = keloGlyph(lucide(Lock));
export const unlock = keloGlyph(material(mLockOpenRight));
export const calendar = keloGlyph(material(mCalendarToday));
export const clock = keloGlyph(lucide(Clock));

export const info = keloGlyph(lucide(Info));
export const help = keloGlyph(material(mHelp));
export const warning = keloGlyph(material(mWarning));
export const error = keloGlyph(lucide(CircleAlert));
export const home = keloGlyph(material(mHome));
export const settings = keloGlyph(lucide(Settings));
export const download = keloGlyph(lucide(Download));
export const upload = keloGlyph(lucide(Upload));
export const refresh = keloGlyph(material(mRefresh));
export const undo = keloGlyph(lucide(Undo));
export const redo = keloGlyph(lucide(Redo));
export const link = keloGlyph(lucide(Link));
export const externalLink = keloGlyph(lucide(ExternalLink));
export const zoomIn = keloGlyph(lucide(ZoomIn));
export const zoomOut = keloGlyph(lucide(ZoomOut));
export const newRow = keloGlyph(lucide(ListPlus));
export const deleteRow = keloGlyph(lucide(ListX));
export const send = keloGlyph(lucide(Send));

export const windowMinimize = keloGlyph(strokes('<path d="M5 13h14" stroke-width="1.6"/>'));
export const windowMaximize = keloGlyph(
  strokes('<rect x="5" y="5" width="14" height="14" rx="1" stroke-width="1.6"/>'),
);
export const windowRestore = keloGlyph(
  strokes('<path d="M9 6V5h10v10h-1M5 9h10v10H5z" stroke-width="1.6" stroke-linejoin="miter"/>'),
);
