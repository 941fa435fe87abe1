// Names of points and elements for a trace, and the report of a stopped
// chain.
#include "runtime/Trace.h"

#include <cstdlib>
#include <map>
#include <memory>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "runtime/ElEdge.h"
#include "runtime/Language.h"
#include "runtime/ProcessState.h"

namespace kv {

namespace {

// Holds what one routine was registered with: the text its member is read from, and the routine
// that turns a link's element pointer into an Element.
struct NamedPoint {
  std::string_view signature;  // names the member after "Member = &"
  detail::AsElement asElement;
};

// Keyed by routine, so a link is looked up by its routine alone, whatever element it names.
std::map<PointRoutine, NamedPoint>& Points() {
  static std::map<PointRoutine, NamedPoint> points;  // built on first use: registrars run early
  return points;
}

// "kv::test::(anonymous namespace)::ElProbe::doAct" -> "ElProbe::doAct".
std::string_view LastTwo(std::string_view qualified) {
  size_t cut = qualified.rfind("::");
  // A name with no "::", or one that starts with it, is returned whole.
  if (cut == std::string_view::npos || cut == 0) return qualified;
  // With only one separator, as in "ElHub::doSpread", none is found before it and the name stays
  // whole.
  size_t before = qualified.rfind("::", cut - 1);
  return before == std::string_view::npos ? qualified : qualified.substr(before + 2);
}

}  // namespace

bool detail::RegisterPoint(PointRoutine routine, std::string_view signature, AsElement asElement) {
  // emplace keeps the first registration of a routine; a later one for the same routine is
  // ignored.
  Points().emplace(routine, NamedPoint{signature, asElement});
  return true;
}

std::string_view PointName(const Link& link) {
  auto found = Points().find(link.routine);
  if (found == Points().end()) return {};
  std::string_view signature = found->second.signature;
  size_t start = signature.find("Member = &");
  if (start == std::string_view::npos) return {};
  // 10 is the length of "Member = &"; the member runs to the first ";" or "]", so
  // "kv::ElHub::doSpread]" gives "ElHub::doSpread".
  signature.remove_prefix(start + 10);
  return LastTwo(signature.substr(0, signature.find_first_of(";]")));
}

const Element* LinkedElement(const Link& link) {
  auto found = Points().find(link.routine);
  return found == Points().end() ? nullptr : found->second.asElement(link.element);
}

void ReportRunawayChain(const Link& start) {
  constexpr std::string_view kStopped = "Цепь сигналов не кончается и остановлена. Начало: "_cp;
  std::string text(Translated(kStopped));
  std::string_view point = PointName(start);
  // A link whose point has no name is reported as "?".
  text += point.empty() ? std::string_view("?") : point;
  ShowDebugText(text);
}

std::string ClassName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUC__)
  int status = 0;
  // The demangled text is allocated with malloc and must go back through std::free; when
  // demangling fails (status not 0), the raw type name is kept.
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  if (status == 0 && plain) name = plain.get();
#endif
  size_t cut = name.rfind("::");
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

ElementNames::ElementNames(const Scheme& root) { Walk(root); }

void ElementNames::Walk(const Scheme& scheme) {
  std::string schemeName = ClassName(typeid(scheme));
  // schemesSeen_ lives across the whole walk, so scheme classes are counted over the tree, while
  // `count` starts afresh for each scheme.
  int& seen = schemesSeen_[schemeName];  // a second FactorPanel is "FactorPanel.2"
  if (++seen > 1) schemeName.append(".").append(std::to_string(seen));
  std::map<std::string, int> count;
  for (const auto& element : scheme.Elements()) {
    const Element& named = *element;
    std::string className = ClassName(typeid(named));
    // The post-increment numbers from 0: the third ElHub of a FactorInputPanel becomes
    // "FactorInputPanel/ElHub#2".
    names_[element.get()] = schemeName + "/" + className + "#" + std::to_string(count[className]++);
  }
  // The inner schemes are walked only after all of this scheme's elements are named; a container
  // without an edge is skipped.
  for (const auto& element : scheme.Elements())
    if (const auto* container = dynamic_cast<const ElContainer*>(element.get()))
      if (container->Edge() != nullptr) Walk(*container->Edge()->inner);
}

std::string ElementNames::operator()(const Element* element) const {
  auto found = names_.find(element);
  return found == names_.end() ? std::string("?") : found->second;
}

}  // namespace kv
