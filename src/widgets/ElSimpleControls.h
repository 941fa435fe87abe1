// The small windowed controls: push button, label, multi-line text field,
// the captioned frame of a panel, link button, menu bar and tab strip. Each
// keeps what its view shows and turns the user's input into its event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

// A push button whose click signals a fixed value.
class ElButton : public ElControl {
 public:
  explicit ElButton(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }

  // The user clicked: onClick with a copy of Data.
  void UserClick();

  TData Data;    // what a click carries; NULL unless set
  Link onClick;  // event

 private:
  std::string caption_;
};

// A one-line caption.
class ElLabel : public ElControl {
 public:
  explicit ElLabel(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }

  // Action: the caption becomes AsText of the value.
  void doText(TData& data, uint16_t index);
  // Value: the caption as String.
  void Text(TData& data, uint16_t index);

  // What the label shows in `room` pixels: an auto-sized label its whole
  // caption (it is as wide as the caption), any other the caption cut to
  // fit (CutToFit), whatever its alignment.
  std::string ShownCaption(int room, const std::function<int(std::string_view)>& width) const;
  // The tip the label shows: when its caption is cut (`captionCut`), the
  // whole caption; otherwise the control's own tip.
  std::string ToolTipShown(bool captionCut) const;

  bool AutoSize = true;  // the view fits the width to the caption
  bool Transparent = false;
  TextAlignKind Alignment = TextAlignKind::Left;

 private:
  std::string caption_;
};

// A multi-line text field (the help and licence texts).
class ElMemo : public ElControl {
 public:
  explicit ElMemo(ElControl* parent) : ElControl(parent) {}

  // Windows-1251, lines ended by CR LF.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }

  bool ReadOnly = false;
  bool WordWrap = true;
  bool VerticalScrollBar = false;

 private:
  std::string text_;
};

// The captioned frame of a panel; the panel's controls are its children.
class ElGroupBox : public ElControl {
 public:
  explicit ElGroupBox(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);

  std::string Caption;  // Windows-1251
};

// A control of a panel and the name a reader of one control at a time (a
// page's screen reader) needs for it, Windows-1251.
struct ReadAloneName {
  const ElControl* control;
  std::string name;
};

// The names that say more than the models' own where the controls of the
// panel `panel` are read one by one, without the panel's frame around them:
// an input panel's value field and unit list are named as what they are; a
// button whose caption is a sign (an operation, "=", "CE") by its tip; a
// panel whose caption another panel of its window shares (the two power
// panels) with its first and last result. Empty for a control that is not
// a group box.
std::vector<ReadAloneName> NamesReadAlone(const ElControl* panel);

// A flat owner-drawn button with a text caption; its edges show only under
// the mouse or while pressed (the view draws that).
class ElLinkButton : public ElControl {
 public:
  explicit ElLinkButton(ElControl* parent) : ElControl(parent) {}

  // The user clicked: onClick with a NULL value.
  void UserClick();
  // The caption, drawn anew.
  void SetCaption(std::string_view caption);

  std::string Caption;            // Windows-1251
  uint32_t FaceColor = 0xF0CAA6;  // face in the resting state
  Link onClick;                   // event: NULL
};

// The top-level items of a window's menu bar, without sub-items.
class ElMenuBar : public ElControl {
 public:
  explicit ElMenuBar(ElControl* parent) : ElControl(parent) {}

  // Item captions, one per line (CR LF, CR or LF).
  void SetItems(std::string_view lines);
  const std::vector<std::string>& Items() const { return items_; }

  // The user chose item `index`: onMenuClick with the Integer index; an
  // index out of range does nothing.
  void UserChoose(int index);

  Link onMenuClick;  // event: Integer

 private:
  std::vector<std::string> items_;
};

// A strip of tabs; the first is selected at creation.
class ElTabControl : public ElControl {
 public:
  explicit ElTabControl(ElControl* parent) : ElControl(parent) {}

  // Tab captions, one per line (CR LF, CR or LF); the selected tab stays.
  void SetTabs(std::string_view lines);
  const std::vector<std::string>& Tabs() const { return tabs_; }
  int Selected() const { return selected_; }

  // The user selects tab `index`: signals onTabChange with the Integer
  // index when the selection changes; an index out of range does nothing.
  void UserSelectTab(int index);

  Link onTabChange;  // event: Integer, the new tab's index

 private:
  std::vector<std::string> tabs_;
  int selected_ = 0;
};

}  // namespace kv
