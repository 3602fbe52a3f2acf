#include "core/PageModel.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "core/Common.h"
#include "core/Settings.h"
#include "core/Udeclare_Catalog.h"
#include "core/Udeclare_Elements.h"
#include "core/Udeclare_Returns.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "platform/AsciiCase.h"

namespace {

using Names = std::vector<std::string>;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

// --- enumerations ---------------------------------------------------------------

const Names kAlignment = {"taLeftJustify", "taRightJustify", "taCenter"};
const Names kInputType = {"kxString", "kxNumber", "kxPhoneNumber", "kxDollar", "kxDateT1",
                          "kxDateT2", "kxSin",    "kxPostal",      "kxZip",    "kxBN",
                          "kxDropDownBox", "kxCheckBox", "kxYesOrNo", "kxPercent"};
const Names kTypeAhead = {"kxNoTypeAhead", "kxCharity",    "kxCities",     "kxDoctors",
                          "kxEmployerNames", "kxFinancialInstitutions", "kxFirstNames", "kxMedicalExpenses"};
const Names kDataSource = {"kxUser", "kxLinked", "kxCalc", "kxPopuplist", "kxAddingTape"};
const Names kEditBorder = {"kxnoBorder", "kxFull", "kxsides", "kxUnderline", "kxDoubleUnderLine", "kxTopBottomLine"};
const Names kEditLayout = {"kxTop", "kxBottom", "kxMiddle"};
const Names kLabelBorder = {"kxlblNoBorder", "kxlblFull", "kxlblUnderline"};
const Names kShapeType = {"kxRectangle",  "kxSquare",     "kxRoundRect",  "kxRoundSquare", "kxEllipse",
                          "kxCircle",     "kxTriangleRight", "kxTriangleUp", "kxTriangleLeft", "kxTriangleDown",
                          "kxArrowRight", "kxArrowUp",    "kxArrowLeft",  "kxArrowDown",   "kxDiamond",
                          "kxOctagon",    "kxHexagon",    "kxHexagonFlat", "kxUBarUp",     "kxUBarLeft",
                          "kxUBarDown",   "kxUBarRight",  "kxWaggle",     "kxCloudLeft",   "kxCloudRight"};
const Names kFillDirection = {"kxUpFill",       "kxDownFill",     "kxLeftFill",     "kxRightFill",
                              "kxRectOutFill",  "kxRectInFill",   "kxHorizCenterFill", "kxVertCenterFill",
                              "kxCircOutFill",  "kxCircInFill",   "kxNWSEFill",     "kxNESWFill",
                              "kxSENWFill",     "kxSWNEFill",     "kxUrightFill",   "kxULeftFill",
                              "kxUUpFill",      "kxUDownFill",    "kxRCMixFill",    "kxRCModuloFill",
                              "kxQuatroFill",   "kxDuoFill",      "kxLNEFill",      "kxLNWFill",
                              "kxUpDownFill",   "kxLeftRightFill"};
const Names kPageBreakType = {"kxPageBreakPortrait", "kxPageBreakLandScape"};
const Names kAlign = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
const Names kAnchors = {"akLeft", "akTop", "akRight", "akBottom"};
const Names kFontStyle = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const Names kCharset = {"ANSI_CHARSET",   "DEFAULT_CHARSET", "SYMBOL_CHARSET", "MAC_CHARSET",
                        "SHIFTJIS_CHARSET", "HANGEUL_CHARSET", "JOHAB_CHARSET", "GB2312_CHARSET",
                        "CHINESEBIG5_CHARSET", "GREEK_CHARSET", "TURKISH_CHARSET", "VIETNAMESE_CHARSET",
                        "HEBREW_CHARSET", "ARABIC_CHARSET",  "BALTIC_CHARSET", "RUSSIAN_CHARSET",
                        "THAI_CHARSET",   "EASTEUROPE_CHARSET", "OEM_CHARSET"};
const Names kTextLayout = {"tlTop", "tlCenter", "tlBottom"};
const Names kBorderStyle = {"bsNone", "bsSingle"};
const Names kBevel = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const Names kScrollStyle = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const Names kCharCase = {"ecNormal", "ecUpperCase", "ecLowerCase"};
const Names kPenStyle = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
const Names kPenMode = {"pmBlack", "pmWhite",      "pmNop",        "pmNot",        "pmCopy",  "pmNotCopy",
                        "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
                        "pmMask",  "pmNotMask",    "pmXor",        "pmNotXor"};
const Names kBrushStyle = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                           "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
const Names kPlainShape = {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"};
const Names kCursor = {"crDefault", "crNone",    "crArrow",  "crCross",    "crIBeam",    "crSize",
                       "crSizeNESW", "crSizeNS", "crSizeNWSE", "crSizeWE", "crUpArrow",  "crHourGlass",
                       "crDrag",    "crNoDrop",  "crHSplit", "crVSplit",   "crMultiDrag", "crSQLWait",
                       "crNo",      "crAppStart", "crHelp",  "crHandPoint", "crSizeAll"};
const Names kDragKind = {"dkDrag", "dkDock"};
const Names kDragMode = {"dmManual", "dmAutomatic"};
const Names kBitBtnKind = {"bkCustom", "bkOK",  "bkCancel", "bkHelp",   "bkYes", "bkNo",
                           "bkClose",  "bkAbort", "bkRetry", "bkIgnore", "bkAll"};
const Names kButtonLayout = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
const Names kCheckState = {"cbUnchecked", "cbChecked", "cbGrayed"};
const Names kComboStyle = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};
const Names kListStyle = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"};
const Names kTabPosition = {"tpTop", "tpBottom", "tpLeft", "tpRight"};
const Names kTabStyle = {"tsTabs", "tsButtons", "tsFlatButtons"};

// Colour identifiers with the numbers the toolkit stores; system colours are
// the palette index with the top bit set.
struct NamedColour {
  const char* name;
  std::int64_t value;
};
constexpr std::int64_t kSystemColour = -2147483647 - 1;
const NamedColour kColours[] = {
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},          {"clGreen", 0x008000},
    {"clOlive", 0x008080},          {"clNavy", 0x800000},            {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},            {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},            {"clLime", 0x00FF00},            {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},         {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},          {"clMoneyGreen", 0xC0DCC0},      {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},          {"clMedGray", 0xA4A0A0},         {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", kSystemColour + 0},        {"clBackground", kSystemColour + 1},
    {"clActiveCaption", kSystemColour + 2},    {"clInactiveCaption", kSystemColour + 3},
    {"clMenu", kSystemColour + 4},             {"clWindow", kSystemColour + 5},
    {"clWindowFrame", kSystemColour + 6},      {"clMenuText", kSystemColour + 7},
    {"clWindowText", kSystemColour + 8},       {"clCaptionText", kSystemColour + 9},
    {"clActiveBorder", kSystemColour + 10},    {"clInactiveBorder", kSystemColour + 11},
    {"clAppWorkSpace", kSystemColour + 12},    {"clHighlight", kSystemColour + 13},
    {"clHighlightText", kSystemColour + 14},   {"clBtnFace", kSystemColour + 15},
    {"clBtnShadow", kSystemColour + 16},       {"clGrayText", kSystemColour + 17},
    {"clBtnText", kSystemColour + 18},         {"clInactiveCaptionText", kSystemColour + 19},
    {"clBtnHighlight", kSystemColour + 20},    {"cl3DDkShadow", kSystemColour + 21},
    {"cl3DLight", kSystemColour + 22},         {"clInfoText", kSystemColour + 23},
    {"clInfoBk", kSystemColour + 24},
};

const NamedColour* ColourByName(std::string_view name) {
  for (const auto& c : kColours)
    if (SameTextNoCase(c.name, name)) return &c;
  return nullptr;
}

const NamedColour* ColourByValue(std::int64_t value) {
  for (const auto& c : kColours)
    if (c.value == value) return &c;
  return nullptr;
}

// --- property builders ------------------------------------------------------------

PropDef Def(std::string name, PropKind kind, PropValue initial, std::optional<PropValue> declared = {},
            const Names* names = nullptr, std::size_t maxLength = 0) {
  PropDef d;
  d.name = std::move(name);
  d.kind = kind;
  d.names = names;
  d.maxLength = maxLength;
  d.initial = std::move(initial);
  d.declaredDefault = std::move(declared);
  return d;
}

PropDef IntP(std::string name, std::int64_t initial, std::optional<std::int64_t> declared = {}) {
  std::optional<PropValue> d;
  if (declared) d = PropValue::Int(*declared);
  return Def(std::move(name), PropKind::Integer, PropValue::Int(initial), d);
}

PropDef BoolP(std::string name, bool initial, std::optional<bool> declared = {}) {
  std::optional<PropValue> d;
  if (declared) d = PropValue::Bool(*declared);
  return Def(std::move(name), PropKind::Boolean, PropValue::Bool(initial), d);
}

PropDef TextP(std::string name, std::size_t maxLength = 0, std::string initial = {}) {
  return Def(std::move(name), PropKind::Text, PropValue::Str(std::move(initial)), {}, nullptr, maxLength);
}

PropDef EnumP(std::string name, const Names& names, std::string initial, std::optional<std::string> declared = {}) {
  std::optional<PropValue> d;
  if (declared) d = PropValue::Ident(*declared);
  return Def(std::move(name), PropKind::Enum, PropValue::Ident(std::move(initial)), d, &names);
}

PropDef ColourP(std::string name, std::string initial, std::optional<std::string> declared = {}) {
  std::optional<PropValue> d;
  if (declared) d = PropValue::Ident(*declared);
  return Def(std::move(name), PropKind::Colour, PropValue::Ident(std::move(initial)), d);
}

PropDef SetP(std::string name, const Names& names, std::vector<std::string> initial = {}) {
  return Def(std::move(name), PropKind::Set, PropValue::SetOf(std::move(initial)), {}, &names);
}

PropDef LinesP(std::string name) { return Def(std::move(name), PropKind::Lines, PropValue::LinesOf({})); }
PropDef RefP(std::string name) { return Def(std::move(name), PropKind::Reference, PropValue::Ident("")); }
PropDef EventP(std::string name) { return Def(std::move(name), PropKind::Event, PropValue::Ident("")); }

struct Props {
  std::vector<PropDef> list;
  Props& operator<<(PropDef p) {
    list.push_back(std::move(p));
    return *this;
  }
  Props& operator<<(const std::vector<PropDef>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return *this;
  }
};

std::vector<PropDef> Geometry(int width, int height) {
  return {IntP("Left", 0), IntP("Top", 0), IntP("Width", width), IntP("Height", height)};
}

std::vector<PropDef> FontProps(std::string prefix = "Font.") {
  return {EnumP(prefix + "Charset", kCharset, "DEFAULT_CHARSET"), ColourP(prefix + "Color", "clWindowText"),
          IntP(prefix + "Height", -11), TextP(prefix + "Name", 0, "MS Sans Serif"), SetP(prefix + "Style", kFontStyle)};
}

std::vector<PropDef> ScrollBar(const std::string& which) {
  return {IntP(which + ".Position", 0), IntP(which + ".Range", 0), BoolP(which + ".Tracking", false),
          BoolP(which + ".Visible", true)};
}

std::vector<PropDef> HintProps() {
  return {TextP("Hint"), BoolP("ParentShowHint", true), BoolP("ShowHint", false)};
}

std::vector<PropDef> MouseEvents() {
  return {EventP("OnClick"), EventP("OnDblClick"), EventP("OnMouseDown"), EventP("OnMouseMove"), EventP("OnMouseUp")};
}

std::vector<PropDef> FocusEvents() {
  return {EventP("OnEnter"), EventP("OnExit"), EventP("OnKeyDown"), EventP("OnKeyPress"), EventP("OnKeyUp")};
}

// The frame of a control on a window: alignment, anchors, cursor, enabled,
// visibility and the component's tag.
std::vector<PropDef> ControlFrame() {
  return {EnumP("Align", kAlign, "alNone"), SetP("Anchors", kAnchors, {"akLeft", "akTop"}),
          EnumP("Cursor", kCursor, "crDefault"), BoolP("Enabled", true), RefP("PopupMenu")};
}

std::vector<PropDef> TabProps(bool tabStop) { return {IntP("TabOrder", -1), BoolP("TabStop", tabStop)}; }

std::vector<PropDef> ColourProps(const std::string& colour, bool parentColour) {
  return {ColourP("Color", colour), BoolP("ParentColor", parentColour)};
}

std::vector<PropDef> Tail(bool windowed) {
  std::vector<PropDef> out{BoolP("Visible", true), IntP("Tag", 0)};
  auto mouse = MouseEvents();
  out.insert(out.end(), mouse.begin(), mouse.end());
  if (windowed) {
    auto focus = FocusEvents();
    out.insert(out.end(), focus.begin(), focus.end());
  }
  return out;
}

std::vector<PropDef> WithFont() {
  auto f = FontProps();
  f.push_back(BoolP("ParentFont", true));
  return f;
}

// Plain edit controls share everything but their text source.
std::vector<PropDef> EditBody(const std::string& border) {
  Props p;
  p << BoolP("AutoSelect", true) << BoolP("AutoSize", true) << EnumP("BorderStyle", kBorderStyle, border)
    << EnumP("CharCase", kCharCase, "ecNormal") << ColourProps("clWindow", false) << WithFont()
    << IntP("MaxLength", 0) << BoolP("ReadOnly", false) << HintProps() << TabProps(true);
  return p.list;
}

std::vector<PropDef> RichBody() {
  Props p;
  p << EnumP("Alignment", kAlignment, "taLeftJustify") << EnumP("BorderStyle", kBorderStyle, "bsSingle")
    << ColourProps("clWindow", false) << WithFont() << LinesP("Lines.Strings") << IntP("MaxLength", 0)
    << BoolP("ReadOnly", false) << EnumP("ScrollBars", kScrollStyle, "ssNone") << BoolP("WantReturns", true)
    << BoolP("WantTabs", false) << BoolP("WordWrap", true) << HintProps() << TabProps(true);
  return p.list;
}

std::vector<PropDef> LabelBody() {
  Props p;
  p << EnumP("Alignment", kAlignment, "taLeftJustify") << BoolP("AutoSize", true) << TextP("Caption")
    << ColourProps("clBtnFace", true) << RefP("FocusControl") << WithFont() << EnumP("Layout", kTextLayout, "tlTop")
    << BoolP("ShowAccelChar", true) << BoolP("Transparent", false) << BoolP("WordWrap", false) << HintProps();
  return p.list;
}

std::vector<PropDef> FrameBody(bool autoScroll) {
  Props p;
  p << BoolP("AutoScroll", autoScroll) << ColourProps("clBtnFace", false) << WithFont() << HintProps()
    << TabProps(false);
  return p.list;
}

ControlClass MakeClass(std::string name, Props props, bool container = false) {
  return ControlClass{std::move(name), std::move(props.list), container};
}

// Sizes of the identifier frames: each takes the size of its picture.
struct FlagFrame {
  const char* name;
  int width;
  int height;
};
const FlagFrame kFlagFrames[] = {
    {"TFlagFrameCanada", 74, 18}, {"TFlagFrameCan", 40, 22}, {"TcanFlagFrame", 40, 22}, {"TFlagFrameAB", 91, 34},
    {"TFlagFrameBC", 132, 45},    {"TFlagFrameMB", 114, 22}, {"TFlagFrameNS", 110, 42}, {"TFlagFrameNB", 91, 32},
    {"TFlagFrameNF", 100, 48},    {"TFlagFrameNW", 56, 48},  {"TFlagFrameNU", 43, 55},  {"TFlagFrameON", 93, 30},
    {"TFlagFramePE", 50, 36},     {"TFlagFrameSK", 89, 32},  {"TFlagFrameYK", 74, 30},
};

struct Registry {
  std::vector<ControlClass> classes;
  std::map<std::string, std::size_t> byName;  // in capitals
  std::size_t scrollBox = 0;
  ControlClass printForm;
};

// Published properties of the page-root form: those a page root may carry.
std::vector<PropDef> RootProps() {
  Props p;
  p << Geometry(0, 0) << TextP("Caption") << ColourP("Color", "clBtnFace") << FontProps()
    << ScrollBar("HorzScrollBar") << ScrollBar("VertScrollBar") << BoolP("OldCreateOrder", false)
    << IntP("PixelsPerInch", 0) << IntP("TextHeight", 0);
  return p.list;
}

Registry BuildRegistry() {
  Registry r;
  auto add = [&](ControlClass c) {
    r.byName[UpperAscii(c.name)] = r.classes.size();
    r.classes.push_back(std::move(c));
  };

  {  // TEdit, TDBEdit
    Props edit;
    edit << Geometry(121, 21) << ControlFrame() << EditBody("bsSingle") << TextP("Text") << EventP("OnChange")
         << Tail(true);
    add(MakeClass("TEdit", edit));
    Props db;
    db << Geometry(121, 21) << ControlFrame() << EditBody("bsSingle") << TextP("DataField") << RefP("DataSource")
       << EventP("OnChange") << Tail(true);
    add(MakeClass("TDBEdit", db));
  }
  {
    Props p;
    p << Geometry(105, 105) << ControlFrame() << BoolP("AutoSize", false) << BoolP("Center", false) << HintProps()
      // The picture is named by its image file in the forms folder.
      << TextP("Picture") << BoolP("Proportional", false) << BoolP("Stretch", false) << BoolP("Transparent", false)
      << Tail(false);
    add(MakeClass("TImage", p));
  }
  {
    Props p;
    p << Geometry(65, 65) << ControlFrame() << ColourP("Brush.Color", "clWhite")
      << EnumP("Brush.Style", kBrushStyle, "bsSolid") << HintProps() << ColourP("Pen.Color", "clBlack")
      << EnumP("Pen.Mode", kPenMode, "pmCopy") << EnumP("Pen.Style", kPenStyle, "psSolid") << IntP("Pen.Width", 1)
      << EnumP("Shape", kPlainShape, "stRectangle") << Tail(false);
    add(MakeClass("TShape", p));
  }
  {
    Props p;
    p << Geometry(23, 22) << ControlFrame() << BoolP("AllowAllUp", false) << TextP("Caption") << BoolP("Down", false)
      << BoolP("Flat", false) << WithFont() << IntP("GroupIndex", 0) << EnumP("Layout", kButtonLayout, "blGlyphLeft")
      << IntP("Margin", -1) << IntP("NumGlyphs", 1) << HintProps() << IntP("Spacing", 4)
      << BoolP("Transparent", true) << Tail(false);
    add(MakeClass("TSpeedButton", p));
  }
  {
    Props p;
    p << Geometry(75, 25) << ControlFrame() << BoolP("Cancel", false) << TextP("Caption") << BoolP("Default", false)
      << WithFont() << EnumP("Kind", kBitBtnKind, "bkCustom") << EnumP("Layout", kButtonLayout, "blGlyphLeft")
      << IntP("Margin", -1) << IntP("ModalResult", 0) << IntP("NumGlyphs", 1) << HintProps() << IntP("Spacing", 4)
      << TabProps(true) << Tail(true);
    add(MakeClass("TBitBtn", p));
  }
  {
    Props p;
    p << Geometry(185, 41) << ControlFrame() << EnumP("Alignment", kAlignment, "taCenter")
      << EnumP("BevelInner", kBevel, "bvNone") << EnumP("BevelOuter", kBevel, "bvRaised") << IntP("BevelWidth", 1)
      << EnumP("BorderStyle", kBorderStyle, "bsNone") << IntP("BorderWidth", 0) << TextP("Caption")
      << ColourProps("clBtnFace", false) << WithFont() << HintProps() << TabProps(false) << Tail(true);
    add(MakeClass("TPanel", p, true));
  }
  {
    Props p;
    p << Geometry(185, 89) << ControlFrame() << BoolP("HideScrollBars", true) << BoolP("PlainText", false)
      << RichBody() << Tail(true);
    add(MakeClass("TRichEdit", p));
  }
  {
    Props p;
    p << Geometry(65, 17) << ControlFrame() << LabelBody() << Tail(false);
    add(MakeClass("TLabel", p));
  }
  {
    Props p;
    p << Geometry(121, 97) << ControlFrame() << EnumP("BorderStyle", kBorderStyle, "bsSingle")
      << ColourProps("clWindow", false) << IntP("Columns", 0) << BoolP("ExtendedSelect", true) << WithFont()
      << BoolP("IntegralHeight", false) << IntP("ItemHeight", 13) << LinesP("Items.Strings")
      << BoolP("MultiSelect", false) << HintProps() << BoolP("Sorted", false) << EnumP("Style", kListStyle, "lbStandard")
      << TabProps(true) << Tail(true);
    add(MakeClass("TListBox", p));
  }
  {
    Props p;
    p << Geometry(145, 97) << ControlFrame() << EnumP("BorderStyle", kBorderStyle, "bsSingle")
      << ColourProps("clWindow", false) << RefP("FileEdit") << WithFont() << BoolP("IntegralHeight", false)
      << IntP("ItemHeight", 16) << TextP("Mask", 0, "*.*") << BoolP("MultiSelect", false) << HintProps()
      << BoolP("ShowGlyphs", false) << TabProps(true) << Tail(true);
    add(MakeClass("TFileListBox", p));
  }
  {
    Props p;
    p << Geometry(75, 25) << ControlFrame() << BoolP("Cancel", false) << TextP("Caption") << BoolP("Default", false)
      << WithFont() << IntP("ModalResult", 0) << HintProps() << TabProps(true) << Tail(true);
    add(MakeClass("TButton", p));
  }
  {
    Props p;
    p << Geometry(289, 193) << ControlFrame() << RefP("ActivePage") << WithFont() << BoolP("HotTrack", false)
      << BoolP("MultiLine", false) << HintProps() << EnumP("Style", kTabStyle, "tsTabs") << IntP("TabHeight", 0)
      << TabProps(true) << EnumP("TabPosition", kTabPosition, "tpTop") << IntP("TabWidth", 0) << Tail(true);
    add(MakeClass("TPageControl", p, true));
  }
  {
    Props p;
    p << Geometry(320, 240) << ControlFrame() << FrameBody(true) << Tail(true);
    add(MakeClass("TFrame", p, true));
  }
  {
    Props p;
    p << Geometry(185, 89) << ControlFrame() << RichBody() << Tail(true);
    add(MakeClass("TMemo", p));
  }
  {
    Props p;
    p << Geometry(145, 21) << ControlFrame() << ColourProps("clWindow", false) << IntP("DropDownCount", 8)
      << WithFont() << IntP("ItemHeight", 13) << IntP("ItemIndex", -1) << LinesP("Items.Strings")
      << IntP("MaxLength", 0) << HintProps() << BoolP("Sorted", false) << EnumP("Style", kComboStyle, "csDropDown")
      << TabProps(true) << TextP("Text") << EventP("OnChange") << Tail(true);
    add(MakeClass("TComboBox", p));
  }
  {
    Props p;
    p << Geometry(97, 17) << ControlFrame() << EnumP("Alignment", kAlignment, "taRightJustify")
      << BoolP("AllowGrayed", false) << TextP("Caption") << BoolP("Checked", false) << ColourProps("clBtnFace", true)
      << WithFont() << HintProps() << EnumP("State", kCheckState, "cbUnchecked") << TabProps(true)
      << BoolP("WordWrap", false) << Tail(true);
    add(MakeClass("TCheckBox", p));
  }
  {
    Props p;
    p << Geometry(65, 17) << ControlFrame() << LabelBody() << BoolP("kxisSelectionLabel", false, false)
      << BoolP("kxIsPrintable", true, true) << BoolP("kxTransparent", false, true)
      << EnumP("kxBorderType", kLabelBorder, "kxlblNoBorder") << BoolP("kxBlackBox", false, false)
      << BoolP("kxCraCertifCode", false, false) << Tail(false);
    add(MakeClass("TkxLabel", p));
  }
  {
    Props p;
    p << Geometry(185, 41) << ControlFrame() << BoolP("AutoScroll", true) << EnumP("BorderStyle", kBorderStyle, "bsSingle")
      << ColourProps("clBtnFace", false) << WithFont() << ScrollBar("HorzScrollBar") << ScrollBar("VertScrollBar")
      << HintProps() << TabProps(false) << Tail(true) << TextP("Caption", 255) << TextP("kxScrollBoxId", 255)
      << BoolP("OldCreateOrder", false) << IntP("PixelsPerInch", 0) << IntP("TextHeight", 0);
    add(MakeClass("TkxScrollBox", p, true));
    r.scrollBox = r.classes.size() - 1;
  }
  {
    // The masked edit underneath has no border of its own at run time.
    Props p;
    p << Geometry(121, 21) << ControlFrame() << EditBody("bsNone") << TextP("EditMask") << TextP("Text")
      << EventP("OnChange") << Tail(true)
      << TextP("kxPopData.kxPopCaption", 255) << TextP("kxPopData.kxPopFileName", 255)
      << IntP("kxPopData.kxPopFieldLength", 0) << LinesP("kxPopData.kxPopValues")
      << EnumP("kxAlignment", kAlignment, "taLeftJustify") << ColourP("kxColorOnEnter", "clBlack")
      << BoolP("kxTabOnEnter", false) << BoolP("kxShadedDec", false, false) << BoolP("kxIsPrintable", true, true)
      << BoolP("kxAllowNegative", false, true) << EnumP("kxDataSource", kDataSource, "kxUser")
      << EnumP("kxTypeAhead", kTypeAhead, "kxNoTypeAhead") << EnumP("kxInputType", kInputType, "kxString")
      << TextP("kxPrefix", 255) << TextP("kxRadioGroup", 255) << ColourP("kxOldBackColor", "clBlack")
      << EnumP("kxBorderType", kEditBorder, "kxnoBorder") << IntP("kxPenThickness", 0, 1)
      << IntP("kxDecimalPlaces", 0, 2) << BoolP("kxReviewOn", false, false) << EnumP("kxLayout", kEditLayout, "kxTop")
      << BoolP("kxVertSeparator", false, false) << ColourP("BorderColor", "clBlack", "clWindowFrame")
      << ColourP("BorderFocusColor", "clBlack", "clRed") << IntP("kxLVars.kxTableNum", 0)
      << IntP("kxLVars.kxTableColumnNum", 0) << IntP("kxLVars.kxTableRowNum", 0);
    add(MakeClass("TkxEdit", p));
  }
  {
    // A window-less control: no size of its own until a file gives one.
    Props p;
    p << Geometry(0, 0) << EnumP("Cursor", kCursor, "crDefault") << TextP("Hint") << IntP("Tag", 0)
      << EventP("onUserDraw") << EnumP("Align", kAlign, "alNone") << RefP("popupmenu")
      << SetP("Anchors", kAnchors, {"akLeft", "akTop"}) << ColourP("Brush.Color", "clWhite")
      << EnumP("Brush.Style", kBrushStyle, "bsSolid") << ColourP("GradientColor", "clBlack")
      << BoolP("Gradient", false, false) << EnumP("DragCursor", kCursor, "crDrag")
      << EnumP("DragKind", kDragKind, "dkDrag") << EnumP("DragMode", kDragMode, "dmManual") << BoolP("Enabled", true)
      << IntP("Constraints.MaxHeight", 0) << IntP("Constraints.MaxWidth", 0) << IntP("Constraints.MinHeight", 0)
      << IntP("Constraints.MinWidth", 0) << BoolP("ParentShowHint", true) << ColourP("Pen.Color", "clBlack")
      << EnumP("Pen.Mode", kPenMode, "pmCopy") << EnumP("Pen.Style", kPenStyle, "psSolid") << IntP("Pen.Width", 1)
      << EnumP("Shape", kShapeType, "kxRectangle", "kxRectangle") << EnumP("FillDirection", kFillDirection, "kxUpFill")
      << BoolP("ShowHint", false) << FontProps() << TextP("Caption", 255) << IntP("CaptionX", 0, 5)
      << IntP("CaptionY", 0, 5) << BoolP("CaptionCentered", false) << IntP("CaptionAngle", 0) << BoolP("byUser", false)
      << BoolP("Visible", true) << EventP("OnClick") << EventP("OnDblClick") << EventP("OnDragDrop")
      << EventP("OnDragOver") << EventP("OnEndDock") << EventP("OnEndDrag") << EventP("OnMouseDown")
      << EventP("OnMouseMove") << EventP("OnMouseUp") << EventP("OnStartDock") << EventP("OnStartDrag")
      << BoolP("kxPageBreak", false) << EnumP("kxPageBreakType", kPageBreakType, "kxPageBreakPortrait", "kxPageBreakPortrait")
      << BoolP("kxIsPrintable", true);
    add(MakeClass("TkxShape", p));
  }
  {
    // A component without a window: only its place in the designer.
    Props p;
    p << IntP("Left", 0) << IntP("Top", 0) << TextP("InFile") << TextP("OutFile") << IntP("Tag", 0);
    add(MakeClass("TEkRTF", p));
  }
  for (const FlagFrame& f : kFlagFrames) {
    Props p;
    p << Geometry(f.width, f.height) << ControlFrame() << FrameBody(false) << Tail(true);
    add(MakeClass(f.name, p));
  }
  {
    Props p;
    p << Geometry(185, 89) << ControlFrame() << TextP("DataField") << RefP("DataSource")
      << BoolP("HideScrollBars", true) << BoolP("PlainText", false) << RichBody() << Tail(true);
    add(MakeClass("TwwDBRichEdit", p));
  }

  Props root;
  root << RootProps();
  r.printForm = MakeClass("TForm", root, true);
  return r;
}

const Registry& Reg() {
  static const Registry registry = BuildRegistry();
  return registry;
}

bool IsFrameClass(std::string_view name) {
  if (SameTextNoCase(name, "TFrame")) return true;
  for (const FlagFrame& f : kFlagFrames)
    if (SameTextNoCase(name, f.name)) return true;
  return false;
}

bool ParseInt(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  std::size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::int64_t value = 0;
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool InInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

const std::string* FindName(const Names& names, std::string_view name) {
  for (const auto& n : names)
    if (SameTextNoCase(n, name)) return &n;
  return nullptr;
}

bool IsIdentifier(std::string_view text) {
  if (text.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::optional<int> ElementOf(const PageControl& control) {
  if (!IsDataCell(control)) return std::nullopt;
  return CellElement(control);
}

}  // namespace

// --- values -----------------------------------------------------------------------

PropValue PropValue::Int(std::int64_t n) {
  PropValue v;
  v.type = Type::Integer;
  v.number = n;
  return v;
}
PropValue PropValue::Bool(bool b) {
  PropValue v;
  v.type = Type::Boolean;
  v.flag = b;
  return v;
}
PropValue PropValue::Str(std::string s) {
  PropValue v;
  v.type = Type::Text;
  v.text = std::move(s);
  return v;
}
PropValue PropValue::Ident(std::string s) {
  PropValue v;
  v.type = Type::Ident;
  v.text = std::move(s);
  return v;
}
PropValue PropValue::SetOf(std::vector<std::string> members) {
  PropValue v;
  v.type = Type::Set;
  v.items = std::move(members);
  return v;
}
PropValue PropValue::LinesOf(std::vector<std::string> lines) {
  PropValue v;
  v.type = Type::Lines;
  v.items = std::move(lines);
  return v;
}

int ControlClass::IndexOf(std::string_view propName) const {
  for (std::size_t i = 0; i < props.size(); ++i)
    if (SameTextNoCase(props[i].name, propName)) return static_cast<int>(i);
  return -1;
}

const std::vector<std::string>& RegisteredClassNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {"TDBEdit",  "TImage",    "TShape",       "TSpeedButton", "TEdit",
                                     "TBitBtn",  "TPanel",    "TRichEdit",    "TLabel",       "TShape",
                                     "TListBox", "TFileListBox", "TButton",   "TPageControl", "TFrame",
                                     "TMemo",    "TComboBox", "TCheckBox",    "TLabel",       "TkxLabel",
                                     "TkxScrollBox", "TkxEdit", "TkxShape",   "TFrame",       "TEkRTF"};
    for (const FlagFrame& f : kFlagFrames) list.push_back(f.name);
    list.push_back("TwwDBRichEdit");
    return list;
  }();
  return names;
}

const ControlClass* FindRegisteredClass(std::string_view className) {
  const Registry& r = Reg();
  auto it = r.byName.find(UpperAscii(className));
  return it == r.byName.end() ? nullptr : &r.classes[it->second];
}

const ControlClass& ScrollBoxClass() { return Reg().classes[Reg().scrollBox]; }
const ControlClass& PrintFormClass() { return Reg().printForm; }

bool IsPageRootProperty(std::string_view propName) { return PrintFormClass().IndexOf(propName) >= 0; }

bool IsKxClass(std::string_view className) { return StartsWithNoCase(className, "Tkx"); }

std::optional<std::int64_t> ColourIdentValue(std::string_view name) {
  const NamedColour* c = ColourByName(name);
  if (!c) return std::nullopt;
  return c->value;
}

std::string CheckPropValue(const PropDef& def, PropValue& value) {
  using T = PropValue::Type;
  switch (def.kind) {
    case PropKind::Integer:
      if (value.type != T::Integer) return "a whole number is expected";
      if (!InInt32(value.number)) return "the number is out of range";
      return {};
    case PropKind::Boolean:
      if (value.type != T::Boolean) return "True or False is expected";
      return {};
    case PropKind::Text:
      if (value.type != T::Text) return "a quoted text is expected";
      if (def.maxLength > 0 && value.text.size() > def.maxLength)
        return "the text is longer than " + std::to_string(def.maxLength) + " characters";
      return {};
    case PropKind::Enum: {
      const std::string* name = value.type == T::Ident ? FindName(*def.names, value.text) : nullptr;
      if (!name) return "one of " + (*def.names)[0] + "... is expected";
      value.text = *name;
      return {};
    }
    case PropKind::Colour:
      if (value.type == T::Integer) {
        if (!InInt32(value.number)) return "the colour number is out of range";
        if (const NamedColour* c = ColourByValue(value.number)) value = PropValue::Ident(c->name);
        return {};
      }
      if (value.type == T::Ident) {
        const NamedColour* c = ColourByName(value.text);
        if (!c) return "'" + value.text + "' is no colour";
        value.text = c->name;
        return {};
      }
      return "a colour is expected";
    case PropKind::Set: {
      if (value.type != T::Set) return "a set in brackets is expected";
      std::vector<bool> present(def.names->size(), false);
      for (const auto& member : value.items) {
        const std::string* name = FindName(*def.names, member);
        if (!name) return "'" + member + "' is not one of " + (*def.names)[0] + "...";
        present[static_cast<std::size_t>(name - def.names->data())] = true;
      }
      // Sets hold each member once, in declared order.
      value.items.clear();
      for (std::size_t i = 0; i < present.size(); ++i)
        if (present[i]) value.items.push_back((*def.names)[i]);
      return {};
    }
    case PropKind::Lines:
      if (value.type != T::Lines) return "a list of texts in parentheses is expected";
      return {};
    case PropKind::Reference:
      if (value.type != T::Ident || !IsIdentifier(value.text)) return "a component name is expected";
      return {};
    case PropKind::Event:
      return "event handlers are not bound in page files";
  }
  return "unknown property kind";
}

// --- controls -------------------------------------------------------------------------

PageControl::PageControl(const ControlClass& cls, std::string name)
    : Name(std::move(name)), class_(&cls), values_(cls.props.size()) {}

PageControl PageControl::Make(std::string_view className, std::string name) {
  const ControlClass* cls = FindRegisteredClass(className);
  if (!cls) throw PageModelError("class " + std::string(className) + " is not a registered page control");
  return PageControl(*cls, std::move(name));
}

const PropValue& PageControl::Get(std::string_view prop) const {
  int i = class_->IndexOf(prop);
  if (i < 0) throw PageModelError(class_->name + " has no property " + std::string(prop));
  const auto& v = values_[static_cast<std::size_t>(i)];
  return v ? *v : class_->props[static_cast<std::size_t>(i)].initial;
}

bool PageControl::Set(std::string_view prop, PropValue value) {
  int i = class_->IndexOf(prop);
  if (i < 0) throw PageModelError(class_->name + " has no property " + std::string(prop));
  const PropDef& def = class_->props[static_cast<std::size_t>(i)];
  std::string problem = CheckPropValue(def, value);
  if (!problem.empty()) throw PageModelError(def.name + ": " + problem);
  // The shape keeps a page-break type only once it is a page break, which is
  // why files give kxPageBreak first.
  if (def.name == "kxPageBreakType" && class_->name == "TkxShape" && !Flag("kxPageBreak")) return false;
  if (value == def.initial)
    values_[static_cast<std::size_t>(i)].reset();
  else
    values_[static_cast<std::size_t>(i)] = std::move(value);
  return true;
}

void PageControl::Reset(std::string_view prop) {
  int i = class_->IndexOf(prop);
  if (i < 0) throw PageModelError(class_->name + " has no property " + std::string(prop));
  values_[static_cast<std::size_t>(i)].reset();
}

namespace {
int IntOr(const PageControl& c, std::string_view prop, int fallback) {
  return c.Publishes(prop) ? static_cast<int>(c.Int(prop)) : fallback;
}
}  // namespace

int PageControl::Left() const { return IntOr(*this, "Left", 0); }
int PageControl::Top() const { return IntOr(*this, "Top", 0); }
int PageControl::Width() const { return IntOr(*this, "Width", 0); }
int PageControl::Height() const { return IntOr(*this, "Height", 0); }
int PageControl::Tag() const { return IntOr(*this, "Tag", 0); }
bool PageControl::Visible() const { return Publishes("Visible") ? Flag("Visible") : true; }

bool PageControl::operator==(const PageControl& other) const {
  if (class_ != other.class_ || Name != other.Name || Children != other.Children) return false;
  for (const auto& def : class_->props)
    if (!(Get(def.name) == other.Get(def.name))) return false;
  return true;
}

void ForEachControl(const PageControl& root, const std::function<void(const PageControl&)>& visit) {
  for (const PageControl& child : root.Children) {
    visit(child);
    ForEachControl(child, visit);
  }
}

void ForEachControl(PageControl& root, const std::function<void(PageControl&)>& visit) {
  for (PageControl& child : root.Children) {
    visit(child);
    ForEachControl(child, visit);
  }
}

const PageControl* FindControl(const PageControl& root, std::string_view name) {
  const PageControl* found = nullptr;
  ForEachControl(root, [&](const PageControl& c) {
    if (!found && SameTextNoCase(c.Name, name)) found = &c;
  });
  return found;
}

// --- cells ---------------------------------------------------------------------------

bool IsDataCell(const PageControl& control) { return control.ClassName() == "TkxEdit"; }

bool IsPageBreak(const PageControl& control) {
  return control.ClassName() == "TkxShape" && control.Flag("kxPageBreak");
}

int BoxNameToElmNo(std::string_view name) {
  std::string digits = AllTrim(MidStr(AllTrim(name), 7, 10));
  std::int64_t value = 0;
  if (!ParseInt(digits, value) || !InInt32(value))
    throw ConversionError("'" + digits + "' is not a valid integer value");
  return static_cast<int>(value);
}

std::optional<int> CellElement(const PageControl& cell) {
  try {
    return BoxNameToElmNo(cell.Name);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

std::string CellName(int element) {
  if (element >= 10000) return TableCellName(TableOfElement(element), element % 10000);
  return "kxEdit" + std::to_string(element);
}

std::string GetPageFileName(std::string_view key) {
  std::string file = "u" + FormBaseName(key) + ".DFM";
  if (!IsPlainFileName(file)) return {};
  return ResolveFileNoCase(FormFilesDir(), file);
}

std::vector<const PageControl*> PageBreaksFromTop(const PageControl& root) {
  std::vector<const PageControl*> breaks;
  ForEachControl(root, [&](const PageControl& c) {
    if (IsPageBreak(c)) breaks.push_back(&c);
  });
  std::stable_sort(breaks.begin(), breaks.end(),
                   [](const PageControl* a, const PageControl* b) { return a->Top() < b->Top(); });
  return breaks;
}

// --- tables ---------------------------------------------------------------------------

int TableElement(int table, int position) { return table * 10000 + position; }

std::string TableCellName(int table, int position) {
  return "kxEdit" + ZeroFill(std::to_string(table), 2) + ZeroFill(std::to_string(position), 4);
}

int TableOfElement(int element) {
  std::string text = std::to_string(element);
  return StrToIntSafe(text.substr(0, text.size() == 5 ? 1 : 2));
}

int ColumnOfPosition(int position, int ncols) {
  if (ncols < 1) return 0;
  if (position <= ncols) return position;
  int rest = position % ncols;
  return rest == 0 ? ncols : rest;
}

int RowOfPosition(int position, int ncols) { return ncols < 1 ? 0 : (position - 1) / ncols + 1; }

namespace {
bool EndsIn0001(int element) {
  std::string text = std::to_string(element);
  return text.size() >= 4 && text.compare(text.size() - 4, 4, "0001") == 0;
}
}  // namespace

int CountTableStarts(const PageControl& page) {
  int count = 0;
  ForEachControl(page, [&](const PageControl& c) {
    auto e = ElementOf(c);
    if (e && EndsIn0001(*e)) ++count;
  });
  return count;
}

int TableColumnCount(const PageControl& page, int table) {
  int count = 0;
  int tag = TableElement(table, 1);
  ForEachControl(page, [&](const PageControl& c) {
    if (IsDataCell(c) && c.Tag() == tag) ++count;
  });
  return count;
}

std::vector<PageTableEntry> PageTablesOf(const PageControl& page) {
  std::vector<PageTableEntry> entries(kPageTableSlots + 1);
  int next = 0;
  ForEachControl(page, [&](const PageControl& c) {
    auto e = ElementOf(c);
    if (!e || !IsExtElm(*e) || !EndsIn0001(*e) || next >= kPageTableSlots) return;
    ++next;
    entries[static_cast<std::size_t>(next)] = {next, *e, TableColumnCount(page, next)};
  });
  return entries;
}

bool CheckTableCellName(std::string_view key, const PageControl& cell) {
  bool fine = true;
  std::string head = "Form " + std::string(key) + " BoxName " + cell.Name;
  if (!StartsWithNoCase(cell.Name, "kxEdit")) {
    ShowMessage(head + " is incorrect");
    fine = false;
  }
  if (cell.Name.size() == 11 || cell.Name.size() > 12) {
    ShowMessage(head + " is incorrect");
    fine = false;
  }
  auto e = CellElement(cell);
  if (e && IsExtElm(*e) && cell.Tag() == 0) {
    ShowMessage(head + " tag is missing");
    fine = false;
  }
  return fine;
}

void ShiftControlsBelow(PageControl& page, int y, int delta) {
  for (PageControl& c : page.Children) {
    const std::string& cls = c.ClassName();
    bool moves = cls == "TkxEdit" || cls == "TkxLabel" || cls == "TBitBtn" || IsFrameClass(cls) ||
                 (cls == "TkxShape" && !IsPageBreak(c));
    if (moves && c.Top() > y) c.SetInt("Top", c.Top() + delta);
  }
}

int CellTopOfElement(const PageControl& page, int element) {
  int top = 0;
  bool found = false;
  ForEachControl(page, [&](const PageControl& c) {
    if (found) return;
    auto e = ElementOf(c);
    if (e && *e == element) {
      top = c.Top();
      found = true;
    }
  });
  return top;
}

bool PageHasCell(const PageControl& page, std::string_view name) {
  bool found = false;
  ForEachControl(page, [&](const PageControl& c) {
    if (IsDataCell(c) && SameTextNoCase(c.Name, name)) found = true;
  });
  return found;
}

// --- the page author's rules -----------------------------------------------------------

std::vector<std::string> PageRuleProblems(std::string_view key, const PageControl& page) {
  std::vector<std::string> problems;
  std::string form = "Form " + std::string(key) + ": ";
  auto problem = [&](const std::string& text) { problems.push_back(form + text); };

  if (page.Publishes("kxScrollBoxId") && !page.Text("kxScrollBoxId").empty())
    problem("the page root carries kxScrollBoxId");

  std::set<std::string> names;
  struct TableSeen {
    std::set<int> positions;
    int order = 0;  // place of position 1 among the tables, in component order
  };
  std::map<int, TableSeen> tables;
  int starts = 0;

  ForEachControl(page, [&](const PageControl& c) {
    if (!IsIdentifier(c.Name)) problem("'" + c.Name + "' is no component name");
    if (!names.insert(UpperAscii(c.Name)).second) problem("the name " + c.Name + " is used twice");
    if (c.ClassName() == "TkxLabel" && c.Flag("kxisSelectionLabel") && c.Text("Caption").size() > 80)
      problem("the section label " + c.Name + " is longer than 80 characters");
    if (!IsDataCell(c)) return;

    const std::string& name = c.Name;
    auto e = CellElement(c);
    if (name.rfind("kxEdit", 0) != 0 || !e || name.size() < 7 || !IsAllDigits(name.substr(6))) {
      problem("the cell " + name + " is not named kxEdit and its element");
      return;
    }
    bool isDollar = c.Text("kxInputType") == "kxDollar";
    if (!IsExtElm(*e)) {
      if (name != "kxEdit" + std::to_string(*e) || *e < 1 || *e >= kPageLines)
        problem("the cell " + name + " does not name an element of 1 to " + std::to_string(kPageLines - 1));
      else if (isDollar && *e > 998)
        problem("the money cell " + name + " is above element 998");
      if (c.Tag() >= 10000 && c.Tag() % 10000 == 1)
        problem("the cell " + name + " carries a table tag");
      return;
    }
    int table = StrToIntSafe(name.substr(6, 2));
    int position = StrToIntSafe(name.substr(8));
    if (name.size() != 12 || table < 1 || table > kMaxPageTables || position < 1 || position > kTablePositions) {
      problem("the table cell " + name + " is not kxEdit + table 01 to 07 + position 0001 to 0400");
      return;
    }
    if (c.Tag() != TableElement(table, 1))
      problem("the table cell " + name + " has Tag " + std::to_string(c.Tag()) + ", not " +
              std::to_string(TableElement(table, 1)));
    TableSeen& seen = tables[table];
    seen.positions.insert(position);
    if (position == 1) seen.order = ++starts;
  });

  int expected = 1;
  for (const auto& [table, seen] : tables) {
    std::string t = "table " + std::to_string(table);
    if (!seen.positions.count(1)) problem(t + " does not start at position 1");
    int n = static_cast<int>(seen.positions.size());
    if (*seen.positions.rbegin() != n) problem(t + " leaves out positions of its first row");
    int columns = TableColumnCount(page, table);
    if (columns != n) problem(t + " has " + std::to_string(columns) + " cells tagged as its columns for " +
                              std::to_string(n) + " positions");
    if (table != expected)
      problem(t + " should be table " + std::to_string(expected) + ": tables are numbered 1, 2, ... without gaps");
    else if (seen.order != 0 && seen.order != table) problem(t + " does not follow table " + std::to_string(table - 1) + " on the page");
    expected = table + 1;
  }
  if (tables.size() > static_cast<std::size_t>(kPageTableSlots)) problem("more than six tables");

  auto breaks = PageBreaksFromTop(page);
  if (breaks.empty()) {
    problem("no page break");
  } else {
    int last = breaks.back()->Top();
    ForEachControl(page, [&](const PageControl& c) {
      if (!IsPageBreak(c) && c.Visible() && c.Top() >= last)
        problem(c.Name + " lies below the last page break");
    });
  }
  return problems;
}
