/*
 * Keeps a tab control's items and selection in step with the model's captions and selected index,
 * and passes the user's tab changes back to the model. ModelChanged sets drawing_ around its own
 * changes, so a TCN_SELCHANGE they cause is not taken for the user's.
 */
#include "win32/TabView.h"

#include <commctrl.h>

#include "win32/Look.h"

namespace kv {

TabView::TabView(ElTabControl* model, HWND parent) : ViewBase(model), tabs_(model) {
  Create(WC_TABCONTROLW, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_TABS | TCS_SINGLELINE,
         0, parent);
}

void TabView::ModelChanged() {
  drawing_ = true;
  ApplyCommon();
  // The items are deleted and inserted again only when the caption list differs from the one drawn
  // last.
  if (captions_.Update(tabs_->Tabs())) {
    TabCtrl_DeleteAllItems(Handle());
    const std::vector<std::string>& captions = tabs_->Tabs();
    for (size_t i = 0; i < captions.size(); ++i) {
      std::wstring caption = ToWide(captions[i]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      // The wide caption lives until the insert message returns, and the control copies the text
      // during TCM_INSERTITEMW.
      item.pszText = caption.data();
      SendMessageW(Handle(), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  if (TabCtrl_GetCurSel(Handle()) != tabs_->Selected()) TabCtrl_SetCurSel(Handle(), tabs_->Selected());
  ApplyPlacement();
  drawing_ = false;
}

bool TabView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return ViewBase::Reflected(message, wParam, lParam, result);
  if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE && !drawing_)
    UserSelect(TabCtrl_GetCurSel(Handle()));
  // Every WM_NOTIFY from the strip is answered here with 0, not only selection changes.
  result = 0;
  return true;
}

void TabView::UserSelect(int index) {
  tabs_->UserSelectTab(index);
  ModelChanged();
  if (afterUserSelect) afterUserSelect();
}

}  // namespace kv
