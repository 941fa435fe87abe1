// The edit field: the number-mode grammar, accept / accept with "0" /
// refuse, the remembered text and caret, and what Value reads.
#include <cmath>

#include <gtest/gtest.h>

#include "runtime/ProcessState.h"
#include "widgets/ElEdit.h"
#include "support/Recorder.h"

namespace kv {
namespace {

struct ClassifyCase {
  const char* text;
  NumberTextKind kind;
};

TEST(NumberText, Classify) {
  using enum NumberTextKind;
  const ClassifyCase cases[] = {
      {"0", Accepted},        {"12", Accepted},       {"-7", Accepted},
      {"+7", Accepted},       {"5.", Accepted},       {".5", Accepted},
      {"1.25", Accepted},     {"1E3", Accepted},      {"1e-3", Accepted},
      {"1e+3", Accepted},     {"1 e 5", Accepted},    {"1e - 5", Accepted},
      {"1 ", Accepted},       {"1\t", Accepted},      {"1E", AcceptedWithZero},
      {"", AcceptedWithZero}, {"-", AcceptedWithZero}, {"+", AcceptedWithZero},
      {".", AcceptedWithZero}, {"-.", AcceptedWithZero}, {"1e", AcceptedWithZero},
      {"1e-", AcceptedWithZero}, {"1e +", AcceptedWithZero}, {"1.e", AcceptedWithZero},
      {" 1", Refused},        {"1,5", Refused},       {"a", Refused},
      {"1x", Refused},        {"1 2", Refused},       {"--1", Refused},
      {"+-", Refused},        {"1..", Refused},       {"1.2.3", Refused},
      {"e5", Refused},        {"1e5 ", Refused},      {"1e5.", Refused},
      {"1e+-5", Refused},     {"1ee5", Refused},      {"0x10", Refused},
      {" ", Refused},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyNumberText(c.text), c.kind) << "text «" << c.text << "»";
}

// A number-mode field with its initial "0", as every value field starts,
// and a recorder on onChange.
struct NumberFieldRig {
  NumberFieldRig() : field(nullptr) {
    field.NumberMode = true;
    field.SetText("0");
    field.onChange = changes.Point();
  }

  TData Read() {
    TData value;
    field.Value(value, 0);
    return value;
  }

  ElEdit field;
  test::Recorder changes;
};

class NumberField : public ::testing::Test, public NumberFieldRig {
 protected:
  NumberField() { EnableDispatch(); }
  ~NumberField() override { ResetProcess(); }
};

// One user edit after another: the text and caret left standing, and the
// Real signalled (NAN: nothing signalled).
struct EditStep {
  const char* typed;
  int caret;
  const char* shown;
  int shownCaret;
  double signalled;
};

TEST_F(NumberField, UserEditSequences) {
  const std::vector<std::vector<EditStep>> sequences = {
      {{"2", 1, "2", 1, 2.0}},
      {{"1E3", 3, "1E3", 3, 1000.0}},  // shown as typed, read made small
      // A decimal comma is the point: «2,5» is 2.5, never 25.
      {{"2", 1, "2", 1, 2.0}, {"2,", 2, "2.", 2, 2.0}, {"2,5", 3, "2.5", 3, 2.5}},
      {{"1.5", 3, "1.5", 3, 1.5}, {"1.5,", 4, "1.5", 3, NAN}},  // a second point
      // Beyond the range of a double: refused like any other non-number.
      {{"1e40", 4, "1e40", 4, 1e40}, {"1e400", 5, "1e40", 4, NAN}},
      {{"-1e308", 6, "-1e308", 6, -1e308}, {"-1e3080", 7, "-1e308", 6, NAN}},
      {{"12", 2, "12", 2, 12.0}, {"1x2", 2, "12", 2, NAN}},
      {{"12", 1, "12", 1, 12.0}, {"1x2", 2, "12", 1, NAN}},  // caret as remembered
      {{"-", 1, "-", 1, NAN}, {"-3", 2, "-3", 2, -3.0}},
      {{"1e", 2, "1e", 2, NAN}, {"1e2", 3, "1e2", 3, 100.0}},
      // The initial "0" was never checked, so nothing is remembered yet.
      {{"0x", 2, "", 0, NAN}},
  };
  for (size_t s = 0; s < sequences.size(); ++s) {
    NumberFieldRig fresh;
    for (const EditStep& step : sequences[s]) {
      fresh.changes.values.clear();
      fresh.field.UserEdit(step.typed, step.caret);
      SCOPED_TRACE(testing::Message() << "sequence " << s << ", typed «" << step.typed << "»");
      EXPECT_EQ(fresh.field.Text(), step.shown);
      EXPECT_EQ(fresh.field.Caret(), step.shownCaret);
      if (std::isnan(step.signalled)) {
        EXPECT_TRUE(fresh.changes.values.empty());
      } else {
        ASSERT_EQ(fresh.changes.values.size(), 1u);
        EXPECT_EQ(fresh.changes.values[0].kind, RealKind);
        EXPECT_EQ(fresh.changes.values[0].real, step.signalled);
      }
    }
  }
}

// Typing key by key, as a view hands each keystroke over: the text with
// the key put in at the caret (UTF-8), the caret after it. The field starts
// as a restored one, «0» read and so remembered, and the first key replaces
// it (focus selects the whole text). After each key: the text shown and the
// value a read gives. Typing takes what a paste takes: the blanks of digit
// groups and the decimal comma; a refused key on the beginning of a number
// is ignored.
TEST_F(NumberField, TypingKeyByKey) {
  struct Key {
    const char* key;
    const char* shown;
    double value;
  };
  const struct {
    const char* name;
    std::vector<Key> keys;
  } cases[] = {
      {"blank groups",
       {{"1", "1", 1}, {" ", "1 ", 1}, {"2", "12", 12}, {"3", "123", 123}, {"4", "1234", 1234},
        {",", "1234.", 1234}, {"5", "1234.5", 1234.5}}},
      {"no-break space groups",
       {{"1", "1", 1}, {"\u00A0", "1 ", 1}, {"2", "12", 12}, {"3", "123", 123},
        {"4", "1234", 1234}, {",", "1234.", 1234}, {"5", "1234.5", 1234.5}}},
      {"narrow no-break space groups",
       {{"1", "1", 1}, {"\u202F", "1 ", 1}, {"2", "12", 12}, {"3", "123", 123},
        {"4", "1234", 1234}, {",", "1234.", 1234}, {"5", "1234.5", 1234.5}}},
      {"groups after the point", {{"0", "0", 0}, {".", "0.", 0}, {"5", "0.5", 0.5},
                                  {" ", "0.5 ", 0.5}, {"0", "0.50", 0.5}}},
      {"two blanks", {{"1", "1", 1}, {" ", "1 ", 1}, {" ", "1  ", 1}, {"2", "12", 12}}},
      // A blank before the exponent is the grammar's own and stays.
      {"blank before e", {{"1", "1", 1}, {" ", "1 ", 1}, {"e", "1 e", 1}, {"3", "1 e3", 1000}}},
      {"second minus", {{"-", "-", 0}, {"-", "-", 0}, {"5", "-5", -5}}},
      {"letter after minus", {{"-", "-", 0}, {"x", "-", 0}, {"5", "-5", -5}}},
      {"second exponent minus", {{"2", "2", 2}, {"e", "2e", 2}, {"-", "2e-", 2}, {"-", "2e-", 2},
                                 {"3", "2e-3", 0.002}}},
      {"letter after a number", {{"4", "4", 4}, {"x", "4", 4}, {"2", "42", 42}}},
      {"euro sign", {{"7", "7", 7}, {"\u20AC", "7", 7}, {"1", "71", 71}}},
  };
  for (const auto& c : cases) {
    NumberFieldRig fresh;
    ASSERT_EQ(fresh.Read().real, 0.0);  // the restore's first read: «0» remembered
    bool first = true;
    for (const Key& key : c.keys) {
      SCOPED_TRACE(testing::Message() << c.name << ", key «" << key.key << "»");
      const std::string& text = fresh.field.Text();
      const size_t caret = first ? 0 : static_cast<size_t>(fresh.field.Caret());
      const std::string typed = first ? std::string(key.key)
                                      : text.substr(0, caret) + key.key + text.substr(caret);
      // The caret after the key, in characters.
      const int after = first ? 1 : static_cast<int>(caret) + 1;
      first = false;
      fresh.field.UserEditUtf8(typed, after);
      EXPECT_EQ(fresh.field.Text(), key.shown);
      const TData value = fresh.Read();
      ASSERT_EQ(value.kind, RealKind);
      EXPECT_EQ(value.real, key.value);
    }
  }
}

// An emptied field signals NULL (no value) and is what a refused edit puts
// back from then on; a lone sign or point still stands silently.
TEST_F(NumberField, EmptiedFieldSignalsNoValue) {
  field.UserEdit("5", 1);
  changes.values.clear();
  field.UserEdit("", 0);
  EXPECT_EQ(field.Text(), "");
  ASSERT_EQ(changes.values.size(), 1u);
  EXPECT_EQ(changes.values[0].kind, NullKind);
  field.UserEdit("a", 1);
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(field.Caret(), 0);
  EXPECT_EQ(changes.values.size(), 1u);
  field.UserEdit("-", 1);
  EXPECT_EQ(changes.values.size(), 1u);
  EXPECT_EQ(Read().kind, RealKind);  // read as "-0"
}

// What the clipboard gives (UTF-8) is taken as people write numbers:
// digit groups, blanks around, the minus sign, full-width digits, a
// zero-width space. Text mode takes it as it is.
TEST_F(NumberField, PasteNumbersAsPeopleWriteThem) {
  const struct {
    const char* pasted;
    const char* shown;  // over the whole of «7»
    double signalled;   // NAN: nothing signalled
  } cases[] = {
      {"1 234,5", "1234.5", 1234.5},
      {"1\u00A0234\u00A0567", "1234567", 1234567.0},   // no-break spaces
      {"1\u202F234.25", "1234.25", 1234.25},            // a narrow no-break space
      {"12  345", "12345", 12345.0},                     // a run of blanks
      {" \u00A0 2 \u202F\r\n", "2", 2.0},                // blanks around
      {"\u22125", "-5", -5.0},                           // the minus sign
      {"\u22121 000", "-1000", -1000.0},
      {"\uFF11\uFF12\uFF0E\uFF15", "7", NAN},            // a full-width point is not ours
      {"\uFF11\uFF12.\uFF15", "12.5", 12.5},              // full-width digits
      {"\uFF10\uFF19", "09", 9.0},
      {"4\u200B2", "42", 42.0},                          // a zero-width space
      {"\u200B\u22123\u200B", "-3", -3.0},
      {"1 e5", "1 e5", 100000.0},                        // a blank before e stays: the grammar takes it
      {"1 a", "7", NAN},
      {"1\u20AC", "7", NAN},                             // not a number
      {"1\u2013 2", "7", NAN},                           // an en dash is no minus
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "«" << c.pasted << "»");
    NumberFieldRig fresh;
    fresh.field.UserEdit("7", 1);
    fresh.changes.values.clear();
    fresh.field.UserPasteUtf8(c.pasted, 0, 1);
    EXPECT_EQ(fresh.field.Text(), c.shown);
    if (std::isnan(c.signalled)) {
      EXPECT_TRUE(fresh.changes.values.empty());
    } else {
      ASSERT_EQ(fresh.changes.values.size(), 1u);
      EXPECT_EQ(fresh.changes.values[0].real, c.signalled);
    }
  }
  NumberFieldRig textField;
  textField.field.NumberMode = false;
  textField.field.UserPasteUtf8("\u0434 1 234", 0, 1);
  EXPECT_EQ(textField.field.Text(), "\xE4 1 234");  // Windows-1251, blanks kept
  textField.field.UserPasteUtf8("\u2212", 0, 0);   // Windows-1251 lacks it
  EXPECT_EQ(textField.field.Text(), "\xE4 1 234");
}

// A paste replaces the selection (or goes in at the caret); in number mode
// the pasted text loses the blanks and line ends around it.
TEST_F(NumberField, PasteSequences) {
  struct Case {
    const char* before;  // accepted first, caret at its end
    const char* pasted;
    int start, length;
    const char* shown;
    int shownCaret;
    double signalled;  // NAN: nothing signalled
  };
  const Case cases[] = {
      {"", "2e3\r\n", 0, 0, "2e3", 3, 2000.0},
      {"", " \t2,5\n", 0, 0, "2.5", 3, 2.5},
      {"12", "5", 1, 0, "152", 2, 152.0},       // at the caret
      {"123", "9", 0, 2, "93", 1, 93.0},        // over a selection
      {"7", "\r\n", 1, 0, "7", 1, NAN},         // nothing left to paste
      {"7", "1 2", 0, 1, "12", 2, 12.0},        // a blank between digits goes, as typed
      {"7", "1 a", 0, 1, "7", 1, NAN},
      {"7", "1e400", 0, 1, "7", 1, NAN},
      {"7", "x", 5, 9, "7", 1, NAN},            // a place beyond the text: the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "«" << c.before << "» + «" << c.pasted << "»");
    NumberFieldRig fresh;
    fresh.field.UserEdit(c.before, static_cast<int>(std::string(c.before).size()));
    fresh.changes.values.clear();
    fresh.field.UserPaste(c.pasted, c.start, c.length);
    EXPECT_EQ(fresh.field.Text(), c.shown);
    EXPECT_EQ(fresh.field.Caret(), c.shownCaret);
    if (std::isnan(c.signalled)) {
      EXPECT_TRUE(fresh.changes.values.empty());
    } else {
      ASSERT_EQ(fresh.changes.values.size(), 1u);
      EXPECT_EQ(fresh.changes.values[0].real, c.signalled);
    }
  }
}

// What a Value read yields for the text standing in the field.
TEST_F(NumberField, ValueReads) {
  struct Case {
    const char* text;
    uint8_t kind;
    double real;
  };
  const Case cases[] = {
      {"2.5", RealKind, 2.5}, {"1E3", RealKind, 1000.0}, {"", RealKind, 0.0},
      {".", RealKind, 0.0},   {"1e", RealKind, 1.0},     {"1e-", RealKind, 1.0},
      {"-", RealKind, -0.0},  {"abc", NullKind, 0.0},  {"1e400", NullKind, 0.0},
  };
  for (const Case& c : cases) {
    ElEdit f(nullptr);
    f.NumberMode = true;
    f.SetText(c.text);  // unchecked, as the initial text is
    TData value;
    f.Value(value, 0);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(value.kind, c.kind);
    if (c.kind == RealKind) {
      EXPECT_EQ(value.real, c.real);
    }
  }
  ElEdit minus(nullptr);
  minus.NumberMode = true;
  minus.SetText("-");
  TData value;
  minus.Value(value, 0);
  EXPECT_TRUE(std::signbit(value.real)) << "a lone minus reads as -0";
}

TEST_F(NumberField, RefusedTextReadsNullAndIsPutBack) {
  field.SetText("abc");
  TData value = Read();
  EXPECT_EQ(value.kind, NullKind);
  EXPECT_EQ(field.Text(), "");
}

// A read checks the text too, so it remembers what it accepted: after the
// initial "0" was read, a refused doText goes back to "0".
TEST_F(NumberField, ReadRemembersAcceptedText) {
  EXPECT_EQ(Read().real, 0.0);
  TData text;
  MakeText(text, "x1");
  field.doText(text, 0);
  EXPECT_EQ(field.Text(), "0");
  EXPECT_TRUE(changes.values.empty());
}

TEST_F(NumberField, DoTextSignalsOnlyValidNumbers) {
  struct Case {
    const char* text;
    const char* shown;
    bool signals;
  };
  // doText is no user input: a comma there is refused as before.
  const Case cases[] = {{"2.5", "2.5", true}, {"1e", "1e", false}, {"", "", false},
                        {"1,5", "", false},   {"1e400", "", false}};
  for (const Case& c : cases) {
    NumberFieldRig fresh;
    TData text;
    MakeText(text, c.text);
    fresh.field.doText(text, 0);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fresh.field.Text(), c.shown);
    EXPECT_EQ(fresh.changes.values.size(), c.signals ? 1u : 0u);
  }
  TData real;
  MakeReal(real, 0.25);
  field.doText(real, 0);
  EXPECT_EQ(field.Text(), "0.25");
  ASSERT_EQ(changes.values.size(), 1u);
  EXPECT_EQ(changes.values[0].real, 0.25);
}

TEST(TextField, ReadsTextAndSignalsEveryChange) {
  EnableDispatch();
  ElEdit field(nullptr);
  test::Recorder changes;
  field.onChange = changes.Point();
  TData value;
  MakeText(value, "0.0101972");
  field.doText(value, 0);
  ASSERT_EQ(changes.values.size(), 1u) << "doText is a change like any other";
  EXPECT_EQ(changes.values[0].kind, StringKind);
  EXPECT_EQ(changes.values[0].text, "0.0101972");
  changes.values.clear();
  TData read;
  field.Value(read, 0);
  EXPECT_EQ(read.kind, StringKind);
  EXPECT_EQ(read.text, "0.0101972");
  field.UserEdit("abc", 3);
  ASSERT_EQ(changes.values.size(), 1u);
  EXPECT_EQ(changes.values[0].text, "abc");
  field.UserPaste(" 1,5\r\n", 3, 0);  // text mode takes every text as it is
  EXPECT_EQ(field.Text(), "abc 1,5\r\n");
  changes.values.clear();
  field.UserEdit("abc", 3);
  changes.values.clear();
  field.ReadOnly = true;
  field.UserEdit("xyz", 3);
  field.UserPaste("xyz", 0, 0);
  EXPECT_EQ(field.Text(), "abc");
  EXPECT_TRUE(changes.values.empty());
  ResetProcess();
}

// A double click selects the whole number, not one of its "words".
TEST(FieldText, DoubleClickSelectsTheWholeNumber) {
  struct Case {
    const char* text;
    int position;
    TextSpan span;
  };
  const Case cases[] = {
      {"1875.16", 2, {0, 7}},       {"1875.16", 6, {0, 7}},
      {"0.0000000001", 5, {0, 12}}, {"-0.000000001", 0, {0, 12}},
      {"1e-5", 3, {0, 4}},          {"1 e 5", 4, {0, 5}},
      {"-", 0, {0, 1}},             {"1875.16", 7, {0, 7}},  // after the last digit
      {"", 0, {0, 0}},
      // A text that is no number: the run of non-blanks, or of blanks.
      {"12 ab.c 3", 4, {3, 4}},     {"12 ab.c 3", 2, {2, 1}},
      {"12 ab.c 3", 9, {8, 1}},
  };
  for (const Case& c : cases) {
    ElEdit field(nullptr);
    field.SetText(c.text);
    EXPECT_EQ(field.DoubleClickSpan(c.position), c.span) << "«" << c.text << "» at " << c.position;
  }
}

TEST(FieldText, CopyGivesTheSelectionOrAReadOnlyFieldsWholeText) {
  struct Case {
    bool readOnly;
    int start, length;
    const char* copied;
  };
  const Case cases[] = {
      {true, 0, 0, "1875.16"},   {true, 3, 0, "1875.16"},  // a click in a result field
      {true, 0, 4, "1875"},      {true, 5, 99, "16"},      // a selection stays the user's
      {false, 2, 0, ""},         {false, 0, 7, "1875.16"},
      {true, -3, 0, "1875.16"},
  };
  for (const Case& c : cases) {
    ElEdit field(nullptr);
    field.ReadOnly = c.readOnly;
    field.SetText("1875.16");
    EXPECT_EQ(field.CopiedText(c.start, c.length), c.copied)
        << c.readOnly << " " << c.start << "+" << c.length;
  }
}

TEST(FieldText, ACutTextIsTheTip) {
  ElEdit field(nullptr);
  field.SetText("0.0000000000000010197");
  EXPECT_EQ(field.ToolTipShown(true), "0.0000000000000010197");
  EXPECT_EQ(field.ToolTipShown(false), "");
  field.toolTip = "\xc2\xe2\xee\xe4";  // «Ввод»
  EXPECT_EQ(field.ToolTipShown(false), "\xc2\xe2\xee\xe4");
  EXPECT_EQ(field.ToolTipShown(true), "0.0000000000000010197");
}

// A cut text is marked in a result field always and in the value field
// only while nobody edits it: being edited, it scrolls to the caret.
TEST(FieldText, OnlyAFieldNotBeingEditedMarksItsCut) {
  struct Case {
    bool readOnly, focused, marked;
  };
  const Case cases[] = {
      {true, false, true}, {true, true, true}, {false, false, true}, {false, true, false},
  };
  for (const Case& c : cases) {
    ElEdit field(nullptr);
    field.ReadOnly = c.readOnly;
    EXPECT_EQ(field.MarksCut(c.focused), c.marked) << c.readOnly << " " << c.focused;
  }
}

}  // namespace
}  // namespace kv
