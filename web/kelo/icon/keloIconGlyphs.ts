import {
  Ban,
  Bell,
  Blocks,
  Building2,
  CalendarCheck,
  ChartColumn,
  ClipboardCheck,
  Contrast,
  Crop,
  Crown,
  FileChartColumn,
  FileCode,
  FilePenLine,
  FolderClock,
  FolderLock,
  GalleryHorizontalEnd,
  Hash,
  Hourglass,
  IdCard,
  Image,
  List,
  LoaderCircle,
  Mail,
  MapPin,
  MessageCircle,
  MessageSquareMore,
  Monitor,
  MoveDiagonal2,
  Network,
  Palette,
  PanelsTopLeft,
  Paperclip,
  Plug,
  Power,
  Printer,
  Puzzle,
  Shapes,
  Shield,
  ShieldUser,
  Sparkles,
  SquareChevronDown,
  SquareDashed,
  Star,
  TextCursorInput,
  TreePalm,
  User,
  UserMinus,
  UserStar,
  Users,
  WandSparkles,
} from 'lucide';
import mArrowRange from '@material-symbols/svg-400/rounded/arrow_range.svg?raw';
import mBackHand from '@material-symbols/svg-400/rounded/back_hand.svg?raw';
import mChecklist from '@material-symbols/svg-400/rounded/checklist.svg?raw';
import mCropFree from '@material-symbols/svg-400/rounded/crop_free.svg?raw';
import mCsv from '@material-symbols/svg-400/rounded/csv.svg?raw';
import mDevices from '@material-symbols/svg-400/rounded/devices.svg?raw';
import mDoneAll from '@material-symbols/svg-400/rounded/done_all.svg?raw';
import mDraft from '@material-symbols/svg-400/rounded/draft.svg?raw';
import mFileExport from '@material-symbols/svg-400/rounded/file_export.svg?raw';
import mFilterBAndW from '@material-symbols/svg-400/rounded/filter_b_and_w.svg?raw';
import mFindInPage from '@material-symbols/svg-400/rounded/find_in_page.svg?raw';
import mFlip from '@material-symbols/svg-400/rounded/flip.svg?raw';
import mFormatAlignCenter from '@material-symbols/svg-400/rounded/format_align_center.svg?raw';
import mFormatAlignJustify from '@material-symbols/svg-400/rounded/format_align_justify.svg?raw';
import mFormatAlignLeft from '@material-symbols/svg-400/rounded/format_align_left.svg?raw';
import mFormatAlignRight from '@material-symbols/svg-400/rounded/format_align_right.svg?raw';
import mFormatBold from '@material-symbols/svg-400/rounded/format_bold.svg?raw';
import mFormatClear from '@material-symbols/svg-400/rounded/format_clear.svg?raw';
import mFormatColorText from '@material-symbols/svg-400/rounded/format_color_text.svg?raw';
import mFormatInkHighlighter from '@material-symbols/svg-400/rounded/format_ink_highlighter.svg?raw';
import mFormatItalic from '@material-symbols/svg-400/rounded/format_italic.svg?raw';
import mFormatListBulleted from '@material-symbols/svg-400/rounded/format_list_bulleted.svg?raw';
import mFormatListNumbered from '@material-symbols/svg-400/rounded/format_list_numbered.svg?raw';
import mFormatPaint from '@material-symbols/svg-400/rounded/format_paint.svg?raw';
import mFormatSize from '@material-symbols/svg-400/rounded/format_size.svg?raw';
import mFormatStrikethrough from '@material-symbols/svg-400/rounded/format_strikethrough.svg?raw';
import mFormatUnderlined from '@material-symbols/svg-400/rounded/format_underlined.svg?raw';
import mGridOn from '@material-symbols/svg-400/rounded/grid_on.svg?raw';
import mGridView from '@material-symbols/svg-400/rounded/grid_view.svg?raw';
import mHowToReg from '@material-symbols/svg-400/rounded/how_to_reg.svg?raw';
import mLanguage from '@material-symbols/svg-400/rounded/language.svg?raw';
import mLightMode from '@material-symbols/svg-400/rounded/light_mode.svg?raw';
import mLogout from '@material-symbols/svg-400/rounded/logout.svg?raw';
import mManageAccounts from '@material-symbols/svg-400/rounded/manage_accounts.svg?raw';
import mMobileVibrate from '@material-symbols/svg-400/rounded/mobile_vibrate.svg?raw';
import mNumbers from '@material-symbols/svg-400/rounded/numbers.svg?raw';
import mOpenWith from '@material-symbols/svg-400/rounded/open_with.svg?raw';
import mPersonAdd from '@material-symbols/svg-400/rounded/person_add.svg?raw';
import mPersonCancel from '@material-symbols/svg-400/rounded/person_cancel.svg?raw';
import mPhotoCamera from '@material-symbols/svg-400/rounded/photo_camera.svg?raw';
import mPictureAsPdf from '@material-symbols/svg-400/rounded/picture_as_pdf.svg?raw';
import mRemoveModerator from '@material-symbols/svg-400/rounded/remove_moderator.svg?raw';
import mRestartAlt from '@material-symbols/svg-400/rounded/restart_alt.svg?raw';
import mRotate90DegreesCcw from '@material-symbols/svg-400/rounded/rotate_90_degrees_ccw.svg?raw';
import mRotate90DegreesCw from '@material-symbols/svg-400/rounded/rotate_90_degrees_cw.svg?raw';
import mRotateLeft from '@material-symbols/svg-400/rounded/rotate_left.svg?raw';
import mRotateRight from '@material-symbols/svg-400/rounded/rotate_right.svg?raw';
import mSelectAll from '@material-symbols/svg-400/rounded/select_all.svg?raw';
import mSlowMotionVideo from '@material-symbols/svg-400/rounded/slow_motion_video.svg?raw';
import mTextDecrease from '@material-symbols/svg-400/rounded/text_decrease.svg?raw';
import mTextIncrease from '@material-symbols/svg-400/rounded/text_increase.svg?raw';
import mTitle from '@material-symbols/svg-400/rounded/title.svg?raw';
import mToday from '@material-symbols/svg-400/rounded/today.svg?raw';
import mTouchApp from '@material-symbols/svg-400/rounded/touch_app.svg?raw';
import mTransform from '@material-symbols/svg-400/rounded/transform.svg?raw';
import mTranslate from '@material-symbols/svg-400/rounded/translate.svg?raw';
import mVerifiedUser from '@material-symbols/svg-400/rounded/verified_user.svg?raw';
import { keloGlyph, lucide, material, materialWithInset, strokes } from './keloIconDrawing';

// The drawings of the framework's icon set beyond its basic glyphs, one export each so that a bundle holds
// only those it shows. Each names its source: Lucide (ISC) or Material Symbols Rounded (Apache 2.0); a few
// combine two glyphs, and the animated clock is our own.

// Lucide sparkles, for Material's auto-awesome, which the package no longer ships.
export const aiSparkles = keloGlyph(lucide(Sparkles));
export const doneAll = keloGlyph(material(mDoneAll));
export const attach = keloGlyph(lucide(Paperclip));
export const brightness = keloGlyph(material(mLightMode));
export const company = keloGlyph(lucide(Building2));
export const calendarCheck = keloGlyph(lucide(CalendarCheck));
export const camera = keloGlyph(material(mPhotoCamera));
export const gallery = keloGlyph(lucide(GalleryHorizontalEnd));
export const chart = keloGlyph(lucide(ChartColumn));
export const chat = keloGlyph(lucide(MessageCircle));
export const checklist = keloGlyph(material(mChecklist));
export const clipboardCheck = keloGlyph(lucide(ClipboardCheck));
export const fileCode = keloGlyph(lucide(FileCode));
export const modules = keloGlyph(lucide(Blocks));
export const contrast = keloGlyph(lucide(Contrast));
export const crop = keloGlyph(lucide(Crop));
export const crown = keloGlyph(lucide(Crown));
export const devices = keloGlyph(material(mDevices));
export const dropdown = keloGlyph(lucide(SquareChevronDown));
export const mail = keloGlyph(lucide(Mail));
export const fileExport = keloGlyph(material(mFileExport));
export const widthRange = keloGlyph(material(mArrowRange));
export const folderClock = keloGlyph(lucide(FolderClock));
export const folderLock = keloGlyph(lucide(FolderLock));
export const forbidden = keloGlyph(lucide(Ban));
export const fileEdit = keloGlyph(lucide(FilePenLine));
export const alignCenter = keloGlyph(material(mFormatAlignCenter));
export const alignJustify = keloGlyph(material(mFormatAlignJustify));
export const alignLeft = keloGlyph(material(mFormatAlignLeft));
export const alignRight = keloGlyph(material(mFormatAlignRight));
export const bold = keloGlyph(material(mFormatBold));
export const clearFormat = keloGlyph(material(mFormatClear));
export const italic = keloGlyph(material(mFormatItalic));
export const bulletedList = keloGlyph(material(mFormatListBulleted));
export const numberedList = keloGlyph(material(mFormatListNumbered));
export const underline = keloGlyph(material(mFormatUnderlined));
export const strikethrough = keloGlyph(material(mFormatStrikethrough));
export const textColor = keloGlyph(material(mFormatColorText));
export const highlight = keloGlyph(material(mFormatInkHighlighter));
export const fontSize = keloGlyph(material(mFormatSize));
export const fontSizeIncrease = keloGlyph(material(mTextIncrease));
export const fontSizeDecrease = keloGlyph(material(mTextDecrease));
export const copyFormat = keloGlyph(material(mFormatPaint));
export const heading = keloGlyph(material(mTitle));
export const language = keloGlyph(material(mLanguage));
export const grayscale = keloGlyph(material(mFilterBAndW));
export const hand = keloGlyph(material(mBackHand));
export const hash = keloGlyph(lucide(Hash));
export const hourglass = keloGlyph(lucide(Hourglass));
export const idCard = keloGlyph(lucide(IdCard));
export const layout = keloGlyph(lucide(PanelsTopLeft));
export const list = keloGlyph(lucide(List));
export const loader = keloGlyph(lucide(LoaderCircle));
export const logout = keloGlyph(material(mLogout));
export const mapPin = keloGlyph(lucide(MapPin));
export const gridView = keloGlyph(material(mGridView));
export const comment = keloGlyph(lucide(MessageSquareMore));
export const monitor = keloGlyph(lucide(Monitor));
export const move = keloGlyph(material(mOpenWith));
export const network = keloGlyph(lucide(Network));
export const numbers = keloGlyph(material(mNumbers));
export const palette = keloGlyph(lucide(Palette));
export const fitScreen = keloGlyph(material(mCropFree));
export const image = keloGlyph(lucide(Image));
export const plug = keloGlyph(lucide(Plug));
export const power = keloGlyph(lucide(Power));
export const findInPage = keloGlyph(material(mFindInPage));
export const print = keloGlyph(lucide(Printer));
export const puzzle = keloGlyph(lucide(Puzzle));
export const report = keloGlyph(lucide(FileChartColumn));
export const reset = keloGlyph(material(mRestartAlt));
export const rotateLeft = keloGlyph(material(mRotateLeft));
export const rotateRight = keloGlyph(material(mRotateRight));
export const turnLeft = keloGlyph(material(mRotate90DegreesCcw));
export const turnRight = keloGlyph(material(mRotate90DegreesCw));
export const flip = keloGlyph(material(mFlip));
export const perspective = keloGlyph(material(mTransform));
export const selectAll = keloGlyph(material(mSelectAll));
export const shapes = keloGlyph(lucide(Shapes));
export const shield = keloGlyph(lucide(Shield));
export const verifiedUser = keloGlyph(material(mVerifiedUser));
export const shieldOff = keloGlyph(material(mRemoveModerator));
export const shieldUser = keloGlyph(lucide(ShieldUser));
export const slowMotion = keloGlyph(material(mSlowMotionVideo));
export const textField = keloGlyph(lucide(TextCursorInput));
export const today = keloGlyph(material(mToday));
export const touch = keloGlyph(material(mTouchApp));
export const translate = keloGlyph(material(mTranslate));
export const user = keloGlyph(lucide(User));
export const users = keloGlyph(lucide(Users));
export const userCheck = keloGlyph(material(mHowToReg));
export const manageAccounts = keloGlyph(material(mManageAccounts));
export const userMinus = keloGlyph(lucide(UserMinus));
export const userAdd = keloGlyph(material(mPersonAdd));
export const userStar = keloGlyph(lucide(UserStar));
export const userCancel = keloGlyph(material(mPersonCancel));
export const holiday = keloGlyph(lucide(TreePalm));
export const mobileVibrate = keloGlyph(material(mMobileVibrate));
export const magicWand = keloGlyph(lucide(WandSparkles));
export const bell = keloGlyph(lucide(Bell));
export const star = keloGlyph(lucide(Star));

// Material's draft page with the file type's letters or grid set into its lower half.
export const fileCsv = keloGlyph(materialWithInset(mDraft, mCsv, 480, -330, 0.62));
export const fileSpreadsheet = keloGlyph(materialWithInset(mDraft, mGridOn, 480, -330, 0.46));
export const filePdf = keloGlyph(materialWithInset(mDraft, mPictureAsPdf, 480, -330, 0.5));
// Lucide's dashed square with the arrows of move-diagonal-2: resizing a selection.
export const resizeSelection = keloGlyph(lucide(SquareDashed, MoveDiagonal2));

/**
 * A clock whose hands turn for ever: a round face on --kelo-clock-bg (red) with a thick frame, a centre
 * and two hands in --kelo-clock-fg (white). The hour hand starts at three o'clock and turns once every
 * 10 s, the minute hand once every 2 s.
 */
export const animatedClock = keloGlyph(
  strokes(
    `<g style="stroke: var(--kelo-clock-fg, #fff)">
      <circle cx="12" cy="12" r="10" stroke-width="2.5" style="fill: var(--kelo-clock-bg, #e53935)"/>
      <path d="M12 12h4.5" stroke-width="2.2">
        <animateTransform attributeName="transform" type="rotate" from="0 12 12" to="360 12 12" dur="10s" repeatCount="indefinite"/>
      </path>
      <path d="M12 12V5.5" stroke-width="1.8">
        <animateTransform attributeName="transform" type="rotate" from="0 12 12" to="360 12 12" dur="2s" repeatCount="indefinite"/>
      </path>
      <circle cx="12" cy="12" r="1.2" stroke-width="1" style="fill: var(--kelo-clock-fg, #fff)"/>
    </g>`,
  ),
);
