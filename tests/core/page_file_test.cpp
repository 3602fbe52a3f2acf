#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PageFile.h"
#include "core/PageModel.h"
#include "support/TempDir.h"

namespace {

const std::string kGolden = std::string(OSTREL_FIXTURES_DIR) + "/pages/golden.DFM";

PageControl ScreenRoot() { return PageControl(ScrollBoxClass(), ""); }
PageControl PrintRoot() { return PageControl(PrintFormClass(), ""); }

std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(PageFileTest, GoldenFileReadsIntoItsModelAndWritesBackByteForByte) {
  std::string bytes = ReadBytes(kGolden);
  ASSERT_FALSE(bytes.empty());
  PageControl root = ScreenRoot();
  root.SetText("kxScrollBoxId", "T3");  // set by the window before reading
  PageReadResult r = ReadPageFile(kGolden, root);
  ASSERT_TRUE(r.ok) << r.message;

  EXPECT_EQ(root.Name, "GOLDEN");
  EXPECT_EQ(root.Text("kxScrollBoxId"), "T3");
  EXPECT_EQ(root.Int("VertScrollBar.Position"), 40);
  EXPECT_EQ(root.Text("Color"), "clWhite");
  ASSERT_EQ(root.Children.size(), 4u);

  const PageControl& label = root.Children[0];
  EXPECT_EQ(label.Text("Caption"), "It's line 1\r\nand \xE9t\xE9");
  EXPECT_EQ(label.Get("Font.Style").items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_TRUE(label.Flag("kxisSelectionLabel"));
  EXPECT_TRUE(label.Flag("kxIsPrintable"));  // absent: the run-time value

  const PageControl& cell = root.Children[1];
  EXPECT_EQ(BoxNameToElmNo(cell.Name), 12);
  EXPECT_EQ(cell.Text("kxInputType"), "kxDollar");
  EXPECT_EQ(cell.Get("kxPopData.kxPopValues").items, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(cell.Int("kxPenThickness"), 2);
  EXPECT_EQ(cell.Get("BorderColor").number, 1193046);

  const PageControl& panel = root.Children[2];
  EXPECT_EQ(panel.Width(), 185);  // absent: the panel's own size
  ASSERT_EQ(panel.Children.size(), 1u);
  EXPECT_EQ(panel.Children[0].Tag(), 10001);

  const PageControl& bar = root.Children[3];
  EXPECT_TRUE(IsPageBreak(bar));
  EXPECT_EQ(bar.Text("kxPageBreakType"), "kxPageBreakLandScape");

  EXPECT_EQ(PageFileText(root), bytes);
}

TEST(PageFileTest, AbsentPropertiesKeepTheRunTimeValueNotTheDeclaredDefault) {
  PageControl root = PrintRoot();
  std::string text = Crlf({"object P: TForm", "  object kxEdit5: TkxEdit", "  end", "  object kxShape1: TkxShape",
                           "    Caption = 'Title'", "  end", "end"});
  ASSERT_TRUE(ReadPageText(text, "p.DFM", root).ok);
  const PageControl& cell = root.Children[0];
  EXPECT_EQ(cell.Int("kxPenThickness"), 0);  // declared 1
  EXPECT_EQ(cell.Int("kxDecimalPlaces"), 0);  // declared 2
  EXPECT_FALSE(cell.Flag("kxAllowNegative"));  // declared true
  EXPECT_EQ(cell.Text("BorderColor"), "clBlack");  // declared clWindowFrame
  EXPECT_EQ(cell.Text("BorderFocusColor"), "clBlack");  // declared red
  EXPECT_TRUE(cell.Flag("kxIsPrintable"));
  EXPECT_EQ(cell.Text("kxDataSource"), "kxUser");
  EXPECT_EQ(cell.Text("kxInputType"), "kxString");
  const PageControl& shape = root.Children[1];
  EXPECT_EQ(shape.Int("CaptionX"), 0);  // declared 5
  EXPECT_EQ(shape.Int("CaptionY"), 0);
  EXPECT_TRUE(shape.Flag("kxIsPrintable"));

  // The designer leaves a value at its declared default out of the file, so it
  // comes back as the run-time value.
  PageControl page = ScreenRoot();
  PageControl edit = PageControl::Make("TkxEdit", "kxEdit1");
  edit.SetInt("kxPenThickness", 1);
  edit.SetIdent("BorderColor", "clWindowFrame");
  edit.SetFlag("kxAllowNegative", true);
  page.Children.push_back(edit);
  std::string written = PageFileText(page);
  EXPECT_EQ(written.find("kxPenThickness"), std::string::npos);
  EXPECT_EQ(written.find("BorderColor"), std::string::npos);
  PageControl back = ScreenRoot();
  ASSERT_TRUE(ReadPageText(written, "w.DFM", back).ok);
  EXPECT_EQ(back.Children[0].Int("kxPenThickness"), 0);
  EXPECT_EQ(back, PageAsStored(page));
}

// A value for a property that is neither its initial value nor its declared
// default, to show that every published property survives the file.
PropValue OtherValue(const PropDef& def) {
  switch (def.kind) {
    case PropKind::Integer: return PropValue::Int(def.initial.number == 7 ? 8 : 7);
    case PropKind::Boolean:
      // A flag whose declared default differs from its run-time value has no third value.
      if (def.declaredDefault && def.declaredDefault->flag != def.initial.flag) return def.initial;
      return PropValue::Bool(!def.initial.flag);
    case PropKind::Text: return PropValue::Str("it's\t\xE9" + std::string(1, '\x7F') + "x");
    case PropKind::Enum:
      for (const auto& n : *def.names)
        if (n != def.initial.text && !(def.declaredDefault && n == def.declaredDefault->text)) return PropValue::Ident(n);
      return def.initial;
    case PropKind::Colour: return PropValue::Int(0x123456);
    case PropKind::Set: return PropValue::SetOf({(*def.names)[1]});
    case PropKind::Lines: return PropValue::LinesOf({"one", "", "it's )"});
    case PropKind::Reference: return PropValue::Ident("Other1");
    case PropKind::Event: break;
  }
  return def.initial;
}

TEST(PageFileTest, EveryPublishedPropertyOfEveryClassRoundTrips) {
  PageControl page = ScreenRoot();
  for (const PropDef& def : ScrollBoxClass().props)
    if (IsPageRootProperty(def.name)) page.Set(def.name, OtherValue(def));
  int n = 0;
  for (const std::string& cls : RegisteredClassNames()) {
    PageControl c = PageControl::Make(cls, "C" + std::to_string(++n));
    for (const PropDef& def : c.Class().props) {
      if (def.kind == PropKind::Event) continue;
      if (def.name == "kxPageBreakType") continue;  // needs kxPageBreak first: set below
      c.Set(def.name, OtherValue(def));
    }
    if (cls == "TkxShape") {
      c.SetFlag("kxPageBreak", true);
      EXPECT_TRUE(c.Set("kxPageBreakType", PropValue::Ident("kxPageBreakLandScape")));
    }
    if (c.Class().container) c.Children.push_back(PageControl::Make("TkxLabel", "Inner" + std::to_string(n)));
    page.Children.push_back(std::move(c));
  }
  ASSERT_EQ(page, PageAsStored(page));  // nothing here is at a declared default

  TempDir dir;
  WritePageFile(dir.File("uALL.DFM"), page);
  std::string bytes = ReadBytes(dir.File("uALL.DFM"));
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("'it''s'#9'\xE9'#127'x'"), std::string::npos);  // Windows-1252 kept as is

  PageControl back = ScreenRoot();
  PageReadResult r = ReadPageFile(dir.File("uALL.DFM"), back);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(back, page);

  // Line ends of LF alone read the same.
  std::string lf;
  for (char c : bytes)
    if (c != '\r') lf += c;
  PageControl fromLf = ScreenRoot();
  ASSERT_TRUE(ReadPageText(lf, "lf.DFM", fromLf).ok);
  EXPECT_EQ(fromLf, page);
}

TEST(PageFileTest, AProblemStopsTheReadingNamesFileAndLineAndKeepsWhatWasRead) {
  struct Case {
    const char* what;
    std::vector<std::string> body;  // between the root's first line and its end
    int line;
    const char* message;
  } cases[] = {
      {"class outside the list", {"  object Box1: TSuperCombo", "  end"}, 6, "class TSuperCombo is not a registered"},
      {"the print form is no child", {"  object F: TForm", "  end"}, 6, "class TForm is not a registered"},
      {"property not published", {"  object kxEdit2: TkxEdit", "    kxFoo = 1", "  end"}, 7, "TkxEdit has no property kxFoo"},
      {"label property on a cell", {"  object kxEdit2: TkxEdit", "    kxBlackBox = True", "  end"}, 7, "has no property kxBlackBox"},
      {"enumeration value", {"  object kxEdit2: TkxEdit", "    kxInputType = kxMoney", "  end"}, 7, "kxInputType:"},
      {"text for a number", {"  object kxEdit2: TkxEdit", "    Left = '10'", "  end"}, 7, "Left: a whole number"},
      {"number for a flag", {"  object kxEdit2: TkxEdit", "    Visible = 1", "  end"}, 7, "Visible: True or False"},
      {"set member", {"  object kxLabel2: TkxLabel", "    Font.Style = [fsHeavy]", "  end"}, 7, "'fsHeavy'"},
      {"text over 255", {"  object kxEdit2: TkxEdit", "    kxPrefix = '" + std::string(256, 'x') + "'", "  end"}, 7,
       "longer than 255"},
      {"unknown colour", {"  object kxEdit2: TkxEdit", "    Color = clPlaid", "  end"}, 7, "'clPlaid' is no colour"},
      {"event handler", {"  object kxEdit2: TkxEdit", "    OnClick = kxEdit2Click", "  end"}, 7, "event handlers"},
      {"open quote", {"  object kxEdit2: TkxEdit", "    Text = 'abc", "  end"}, 7, "not closed"},
      {"same name twice", {"  object kxEdit1: TkxEdit", "  end"}, 6, "kxEdit1 is already on the page"},
      {"cell holding a control", {"  object kxEdit2: TkxEdit", "    object kxLabel9: TkxLabel", "    end", "  end"}, 7,
       "cannot hold controls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {"object P: TkxScrollBox", "  Caption = 'Kept'", "  object kxEdit1: TkxEdit",
                                      "    Top = 10", "  end"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("end");
    PageControl root = ScreenRoot();
    PageReadResult r = ReadPageText(Crlf(lines), "uBAD.DFM", root);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.message.rfind("uBAD.DFM, line " + std::to_string(c.line) + ": ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // The root's properties and the cell read before stay; the control being
    // read is dropped.
    EXPECT_EQ(root.Text("Caption"), "Kept");
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Top(), 10);
  }
}

TEST(PageFileTest, TheRootTakesOnlyWhatBothRootsAcceptAndNeverItsKey) {
  for (bool screen : {true, false}) {
    SCOPED_TRACE(screen ? "screen" : "print");
    PageControl root = screen ? ScreenRoot() : PrintRoot();
    if (screen) root.SetText("kxScrollBoxId", "T5018L#3");
    PageReadResult r = ReadPageText(Crlf({"object P: TkxScrollBox", "  Width = 600", "  kxScrollBoxId = 'X'", "end"}),
                                    "u.DFM", root);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("never carries kxScrollBoxId"), std::string::npos) << r.message;
    EXPECT_EQ(root.Int("Width"), 600);
    if (screen) {
      EXPECT_EQ(root.Text("kxScrollBoxId"), "T5018L#3");
    }

    PageControl other = screen ? ScreenRoot() : PrintRoot();
    r = ReadPageText(Crlf({"object P: TForm", "  TabOrder = 2", "end"}), "u.DFM", other);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("the page root has no property TabOrder"), std::string::npos) << r.message;
  }
  // The writer never gives the root's key either.
  PageControl root = ScreenRoot();
  root.SetText("kxScrollBoxId", "T3");
  root.SetInt("TabOrder", 3);
  EXPECT_EQ(PageFileText(root), "object : TkxScrollBox\r\nend\r\n");
}

TEST(PageFileTest, FileOrderDecidesWhetherAShapeKeepsItsPageBreakType) {
  PageControl root = PrintRoot();
  std::string text = Crlf({"object P: TForm", "  object kxShape1: TkxShape", "    kxPageBreakType = kxPageBreakLandScape",
                           "    kxPageBreak = True", "  end", "  object kxShape2: TkxShape", "    kxPageBreak = True",
                           "    kxPageBreakType = kxPageBreakLandScape", "  end", "end"});
  ASSERT_TRUE(ReadPageText(text, "u.DFM", root).ok);
  EXPECT_EQ(root.Children[0].Text("kxPageBreakType"), "kxPageBreakPortrait");
  EXPECT_EQ(root.Children[1].Text("kxPageBreakType"), "kxPageBreakLandScape");
}

TEST(PageFileTest, ValuesAreReadLeniently) {
  PageControl root = PrintRoot();
  std::string text =
      "object p: tform\n"
      "\n"
      "  OBJECT Lbl: tkxlabel\n"
      "    caption = 'a'#39'b'\n"
      "    Color = $FF\n"
      "    font.style = [ FSBOLD , fsBold ]\n"
      "    KXBORDERTYPE = KXLBLFULL\n"
      "  END\n"
      "end\n";
  PageReadResult r = ReadPageText(text, "u.DFM", root);
  ASSERT_TRUE(r.ok) << r.message;
  const PageControl& label = root.Children[0];
  EXPECT_EQ(label.ClassName(), "TkxLabel");
  EXPECT_EQ(label.Text("Caption"), "a'b");
  EXPECT_EQ(label.Text("Color"), "clRed");  // a number with a name is kept as the name
  EXPECT_EQ(label.Get("Font.Style").items, std::vector<std::string>{"fsBold"});
  EXPECT_EQ(label.Text("kxBorderType"), "kxlblFull");
}

TEST(PageFileTest, AMissingOrEmptyFileIsAProblemOfTheWholeFile) {
  PageControl root = PrintRoot();
  PageReadResult r = ReadPageFile("/nonexistent/uNONE.DFM", root);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 0);
  EXPECT_NE(r.message.find("uNONE.DFM"), std::string::npos);

  r = ReadPageText("\r\n\r\n", "uEMPTY.DFM", root);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("holds no page"), std::string::npos);

  root = PrintRoot();
  r = ReadPageText(Crlf({"object P: TForm", "  object kxEdit1: TkxEdit", "  end"}), "uCUT.DFM", root);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("ends before the end of P"), std::string::npos) << r.message;
  EXPECT_EQ(root.Children.size(), 1u);

  std::vector<std::string> deep = {"object P: TForm"};
  for (int i = 0; i < 40; ++i) deep.push_back("object Panel" + std::to_string(i) + ": TPanel");
  root = PrintRoot();
  r = ReadPageText(Crlf(deep), "uDEEP.DFM", root);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("nested more than 32 levels"), std::string::npos) << r.message;
  EXPECT_TRUE(root.Children.empty());

  r = ReadPageText(Crlf({"object P: TForm", "end", "object Q: TForm", "end"}), "uTWO.DFM", root);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
}

}  // namespace
