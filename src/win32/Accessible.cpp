/*
 * Answers a window's request for its client accessible object with a wrapper around the system's
 * standard object. The wrapper reports the model's name for the control itself and can add the
 * invisible state to it. Every other IAccessible call, every IDispatch call and every other
 * interface goes to the system's object. AnswerAccessibleObject makes the inner object, wraps it
 * and hands it to LresultFromObject, then drops its own reference, so the client's references
 * alone keep the wrapper alive. The wrapper owns one reference to the inner object and releases it
 * when it is deleted.
 */
#include "win32/Accessible.h"

#include <oleacc.h>

namespace kv {

// The interface identifiers come from __uuidof: liboleacc's IID_IAccessible
// is an import of the DLL, not the identifier's bytes.
namespace {
// Only a VT_I4 holding CHILDID_SELF counts as the control itself. A child id, or a variant of any
// other type, goes to the system's object unchanged, so only the control's own name and state are
// replaced.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object of the control, with another name for the control
// itself; every other question goes to the system's object.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to `inner` without adding one; the destructor releases it.
  // The count starts at 1, for the creator.
  NamedAccessible(IAccessible* inner, std::wstring name, bool unread)
      : inner_(inner), name_(std::move(name)), unread_(unread) {}
  // Copies are refused: two wrappers would release the same inner reference twice.
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // The three interfaces the wrapper implements answer with the wrapper and a new reference. Any
  // other goes to the inner object, and what comes back from it is the system's own and is not
  // wrapped.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(id, object);  // IEnumVARIANT, IOleWindow
  }
  // Interlocked, so references may be taken and dropped on any thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  // The wrapper deletes itself when the count reaches zero. The destructor is private, so Release
  // is the only way to end it.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return inner_->Invoke(member, id, locale, flags, params, result, exception, argument);
  }

  // The control's own name comes from name_ as a new BSTR for the caller to free; a child's name
  // is the system's. The null check comes after the child test, so a null pointer for a child is
  // left to the system's object.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return inner_->get_accName(child, name);
    if (name == nullptr) return E_INVALIDARG;
    *name = SysAllocString(name_.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return inner_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  // The invisible bit is added only when unread_ is set, the system call succeeded, the question
  // is about the control itself and the state is a VT_I4 bit set. All the other state bits stay as
  // the system reports them.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT found = inner_->get_accState(child, state);
    if (SUCCEEDED(found) && unread_ && IsSelf(child) && state->vt == VT_I4)
      state->lVal |= STATE_SYSTEM_INVISIBLE;
    return found;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return inner_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { inner_->Release(); }

  // The owned reference to the system's object, released in the destructor.
  IAccessible* inner_;
  // The name reported for the control itself.
  std::wstring name_;
  bool unread_;
  // Starts at 1, the reference AnswerAccessibleObject drops after handing the object on.
  LONG refs_ = 1;
};
}  // namespace

bool AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring& name,
                            bool unread, LRESULT& result) {
  // Object ids such as OBJID_CLIENT are negative LONGs. Cutting lParam to 32 bits compares alike
  // however the upper bits of a 64-bit LPARAM were filled.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
  IAccessible* inner = nullptr;
  // On failure this returns false, so the caller leaves the message to the system.
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&inner))) ||
      inner == nullptr)
    return false;
  // Holds the only reference to `inner` from here on; the count starts at 1.
  auto* named = new NamedAccessible(inner, name, unread);
  result = LresultFromObject(__uuidof(IAccessible), wParam, named);
  named->Release();  // LresultFromObject holds its own reference
  // LresultFromObject gives a positive value on success and a negative HRESULT on failure. On
  // failure the Release above has already deleted the wrapper, and with it the inner object, so
  // nothing leaks.
  return result > 0;
}

}  // namespace kv
