/*
 * Each control waiting for a view gets a Stand that installs itself as that control's view and
 * forwards every model change to the one shared callback. Take hands back the controls that
 * `ready` accepts and destroys their stands, so those controls have no view until the caller makes
 * one. Controls that are not ready keep their stands and their place in the queue.
 */
#include "widgets/ViewTree.h"

namespace kv {

class WaitingViews::Stand : public ControlView {
 public:
  Stand(ElControl* control, WaitingViews* owner) : control_(control), owner_(owner) {
    control->SetView(this);
  }
  ~Stand() override {
    // If another view has already replaced this stand, the control keeps that view.
    if (control_->View() == this) control_->SetView(nullptr);
  }
  void ModelChanged() override { owner_->changed_(); }
  ElControl* Control() const { return control_; }

 private:
  ElControl* control_;
  WaitingViews* owner_;
};

WaitingViews::WaitingViews(std::function<void()> changed) : changed_(std::move(changed)) {}

WaitingViews::~WaitingViews() = default;

void WaitingViews::Wait(ElControl* control) {
  waiting_.push_back(std::make_unique<Stand>(control, this));
}

std::vector<ElControl*> WaitingViews::Take(const std::function<bool(const ElControl&)>& ready) {
  std::vector<ElControl*> taken;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (!ready(*(*it)->Control())) {
      ++it;
      continue;
    }
    taken.push_back((*it)->Control());
    // erase returns the next stand, so the walk goes on without skipping a control.
    it = waiting_.erase(it);  // the stand goes before the view takes its place
  }
  return taken;
}

}  // namespace kv
