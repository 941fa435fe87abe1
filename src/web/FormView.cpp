/*
 * Mirrors a form on the page: a client node for its controls, bounds without the frame, caption
 * changes, and focus on each new activation.
 */
#include "web/FormView.h"

namespace kv {

FormView::FormView(ElForm* model)
    : ViewBase(model, model->IsMain() ? dom::Kind::MainWindow : dom::Kind::Dialog, 0, "ElForm"),
      form_(model),
      client_(dom::Create(dom::Kind::Client, Node(), "client")),
      activations_(model->ActivationCount()) {
  Attach();
}

FormView::~FormView() { dom::Remove(client_); }

void FormView::ApplyBounds(const Bounds& bounds) {
  const FrameMetrics frame = form_->Frame();
  // Width loses two side frames, height the caption and one side frame, e.g. 400x300 with side 4
  // and caption 23 is placed as 392x273.
  dom::Place(Node(), Bounds{bounds.left, bounds.top, bounds.width - 2 * frame.side,
                            bounds.height - frame.caption - frame.side});
}

void FormView::Draw() {
  if (caption_ != form_->Caption) {
    caption_ = form_->Caption;
    dom::SetText(Node(), caption_);
  }
  if (activations_ != form_->ActivationCount()) {
    activations_ = form_->ActivationCount();
    if (form_->visible) dom::FocusNode(Node());
  }
}

}  // namespace kv
