// Result rows as a screen reader should meet them: the field is named by
// its unit, so the unit label beside it is only its visible caption. The
// label becomes the field's buddy (the "labelled by" relation) and is kept
// out of the reading order, so the unit is not read twice.
#pragma once

class QWidget;

namespace kv {

// Ties each label on the panels of `client` to the field it captions
// (FieldCaptionedBy).
void TieLabelsToFields(QWidget* client);

// True when `label` is the caption of a field and so not read on its own.
bool IsFieldLabel(const QWidget* label);

}  // namespace kv
