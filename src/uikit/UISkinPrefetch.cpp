#include "uikit/UISkinPrefetch.h"

#include <system_error>
#include <utility>

#include "platform/ThreadName.h"
#include "platform/Trace.h"
#include "uikit/UISkinCache.h"

namespace DuiLib {

CSkinPrefetch::CSkinPrefetch(std::vector<std::string> files) {
  try {
    m_thread = platform::StartThread("lomar-skinload", [files = std::move(files)] { CSkinCache::GetInstance().Prefetch(files); });
  } catch (const std::system_error&) {
    Trace(L"uikit: skin files are read as they are loaded (no thread to read them ahead)\n");
  }
}

CSkinPrefetch::~CSkinPrefetch() { Join(); }

void CSkinPrefetch::Join() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace DuiLib
