// CComposeCacheScope: while it lives, libX11 keeps its compiled copy of the locale's Compose
// table (the dead keys and compose sequences an input method reads when it opens) in the
// program's cache folder, and reads it from there at the next start instead of parsing the
// table again; parsing it is most of the display's start-up. libX11 looks for that copy where
// XCOMPOSECACHE points (it keeps none for root). The variable is set only while the scope lives,
// around the display's start, so that programs started later do not inherit it; one the user set
// is left as it is.
//
// The environment is changed: make the scope before other threads run and end it after they are
// joined or before they start.
#pragma once

#include <string>

namespace platform {

class CComposeCacheScope {
 public:
  CComposeCacheScope();
  ~CComposeCacheScope();
  CComposeCacheScope(const CComposeCacheScope&) = delete;
  CComposeCacheScope& operator=(const CComposeCacheScope&) = delete;

  // Ends the scope before its destruction: what it set is unset.
  void End();
  // The folder XCOMPOSECACHE names while the scope lives; empty when it set nothing.
  const std::string& Folder() const { return m_folder; }

 private:
  std::string m_folder;
};

}  // namespace platform
