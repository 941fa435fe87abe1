// Квалон's browser front end: the program starts when the page has loaded
// kvalon.wasm and lives until the page is closed.
#include "shell/Program.h"
#include "shell/SiteAddress.h"
#include "settings/PageStorage.h"
#include "settings/SettingsStore.h"
#include "web/FrontEnd.h"
#include "web/LocalStorage.h"
#include "web/WebPlatform.h"

int main() {
  static kv::LocalStorage storage;
  static kv::WebPlatform platform(storage);
  static kv::WebFrontEnd frontEnd;
  kv::SetPlatform(&platform);
  kv::SetPageStorage(&storage);
  // A keystroke's results are shown first; its change is stored after them.
  kv::SetSettingsWriteLater(&kv::StoreSettingsAfterFrame);
  kv::SetSiteAddress(kv::AddressBesidePage("site.html"));  // build-web.sh puts it there
  // Never ended: closing the page ends it, and every change was saved when
  // it was made.
  static kv::RunningProgram program(platform, frontEnd);
  return 0;
}
