/*
 * Builds and takes apart interface paths, fits raw input reports to a collection, and runs the bus
 * that joins several backends. An open finds the backend that owns the path, is admitted by the
 * share table, and only then reaches the backend; the returned handle wraps the backend's own and
 * gives its share record back when destroyed. The bus mutex guards the backend list and the share
 * table has its own lock, so neither is held while a backend opens, lists or drains.
 */
#include "hid/HidBus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>

#include "hid/HidBackendHidraw.h"
#include "hid/HidBackendSim.h"
#include "hid/HidDescriptor.h"

namespace hid {

std::wstring BuildInterfacePath(std::uint16_t vid, std::uint16_t pid, int interfaceNumber, bool composite,
                                int collectionNumber, const std::wstring& node) {
  wchar_t part[64];
  std::swprintf(part, 64, L"\\\\?\\hid#vid_%04x&pid_%04x", vid, pid);
  std::wstring path = part;
  // The number is written in hexadecimal, so interface 10 becomes "&mi_0a"; code that reads it
  // back has to parse base 16.
  if (composite && interfaceNumber >= 0) {
    std::swprintf(part, 64, L"&mi_%02x", interfaceNumber);
    path += part;
  }
  if (collectionNumber > 0) {
    std::swprintf(part, 64, L"&col%02x", collectionNumber);
    path += part;
  }
  path += L"#";
  path += node;
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  // The size test comes first because std::equal takes its length from a alone and would run past
  // the end of a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

std::wstring PathNode(const std::wstring& path) {
  // Searches from the end, since the path has an earlier '#' right after "hid".
  const auto pos = path.rfind(L'#');
  return pos == std::wstring::npos ? std::wstring() : path.substr(pos + 1);
}

int PathCollection(const std::wstring& path) {
  std::wstring lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  const auto pos = lower.find(L"&col");
  if (pos == std::wstring::npos) return 0;
  // Skips the four characters of "&col" and parses base 16 up to the first character that is no
  // hex digit: "&col0a#x" gives 10.
  return static_cast<int>(std::wcstol(lower.c_str() + pos + 4, nullptr, 16));
}

void AddCollections(const HidInterfaceInfo& base, bool composite, const std::vector<std::uint8_t>& descriptor,
                    const std::wstring& node, std::vector<HidInterfaceInfo>& out) {
  CHidDescriptor parser;
  // A descriptor that does not parse adds nothing to out, and the caller is not told.
  if (!parser.Parse(descriptor)) return;
  const auto& collections = parser.Collections();
  const bool several = collections.size() > 1;
  for (std::size_t i = 0; i < collections.size(); ++i) {
    HidInterfaceInfo info = base;
    // With three collections the numbers are 1, 2 and 3; a single one gets 0, which makes
    // BuildInterfacePath leave out the "&col" part.
    info.collectionNumber = several ? static_cast<int>(i + 1) : 0;
    info.usagePage = collections[i].usagePage;
    info.usage = collections[i].usage;
    // A copy of its own, because the parser and its collections end with this call while the
    // listed interface lives on.
    info.collection = std::make_shared<HIDP_PREPARSED_DATA>(collections[i]);
    info.path = BuildInterfacePath(base.vendorId, base.productId, base.interfaceNumber, composite,
                                   info.collectionNumber, node);
    out.push_back(std::move(info));
  }
}

bool RouteInputReport(const HIDP_PREPARSED_DATA& collection, const std::uint8_t* raw, std::size_t rawSize,
                      std::uint8_t* out, std::size_t outSize, std::size_t* got) {
  *got = 0;
  if (collection.usesReportIds) {
    if (rawSize == 0 || !collection.HasInputReport(raw[0])) return false;
    // A report longer than the reader's buffer is cut to fit, and got tells how much was copied.
    const std::size_t n = std::min(rawSize, outSize);
    std::copy(raw, raw + n, out);
    *got = n;
    return true;
  }
  if (outSize == 0) return true;
  // The id byte takes one place of the buffer: 8 raw bytes into a 9-byte buffer give got = 9, into
  // an 8-byte buffer only 7 of them fit and got = 8.
  out[0] = 0;
  const std::size_t n = std::min(rawSize, outSize - 1);
  std::copy(raw, raw + n, out + 1);
  *got = n + 1;
  return true;
}

// The opens in force, so that an exclusive open keeps other writers out as a share mode does.
class CHidBus::CShareTable {
 public:
  // Checks and records under one lock, so two competing opens cannot both pass. The id is set only
  // on success and is what Release needs later.
  bool Admit(const std::wstring& path, unsigned access, unsigned share, std::uint64_t& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& r : m_opens) {
      if (!SamePath(r.path, path)) continue;
      // The test runs both ways: the earlier open must share what the new one wants, and the new
      // one must share what the earlier one holds. After a read-write open that shares only
      // reading, a second open for writing is refused, while a reader that shares both is
      // admitted. Access 0 asks for nothing and so needs no share bits from the other side.
      if (!Allows(r.share, access) || !Allows(share, r.access)) return false;
    }
    id = m_nextId++;
    m_opens.push_back(Record{path, access, share, id});
    return true;
  }
  void Release(std::uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_opens.erase(std::remove_if(m_opens.begin(), m_opens.end(), [id](const Record& r) { return r.id == id; }),
                  m_opens.end());
  }

 private:
  struct Record {
    std::wstring path;
    unsigned access;
    unsigned share;
    std::uint64_t id;
  };
  static bool Allows(unsigned share, unsigned access) {
    if ((access & kHidAccessRead) && !(share & kHidShareRead)) return false;
    if ((access & kHidAccessWrite) && !(share & kHidShareWrite)) return false;
    return true;
  }
  std::mutex m_mutex;
  std::vector<Record> m_opens;
  std::uint64_t m_nextId = 1;
};

namespace {

// A backend handle together with its place in the share table.
class CSharedHandle final : public CHidHandle {
 public:
  CSharedHandle(std::unique_ptr<CHidHandle> inner, std::function<void()> release)
      : m_inner(std::move(inner)), m_release(std::move(release)) {}
  ~CSharedHandle() override {
    // The backend handle goes first and the share record after it; the other way round, a
    // competing open could be admitted while this one was still open below.
    m_inner.reset();
    m_release();
  }
  const HidInterfaceInfo& Info() const override { return m_inner->Info(); }
  int ReadInput(std::uint8_t* b, std::size_t n, std::size_t* got, DWORD t) override {
    return m_inner->ReadInput(b, n, got, t);
  }
  int WriteOutput(const std::uint8_t* b, std::size_t n, std::size_t* w, DWORD t) override {
    return m_inner->WriteOutput(b, n, w, t);
  }
  int SetFeature(const std::uint8_t* b, std::size_t n) override { return m_inner->SetFeature(b, n); }
  int GetFeature(std::uint8_t* b, std::size_t n, std::size_t* got) override {
    return m_inner->GetFeature(b, n, got);
  }
  void Cancel() override { m_inner->Cancel(); }
  int InputReadyFd() const override { return m_inner->InputReadyFd(); }

 private:
  std::unique_ptr<CHidHandle> m_inner;
  std::function<void()> m_release;
};

}  // namespace

CHidBus::CHidBus() : m_shares(std::make_shared<CShareTable>()) {}
CHidBus::~CHidBus() = default;

CHidBus& CHidBus::Default() {
  // Built once, on first use, and never deleted, so the reference stays valid even while other
  // static objects are being destroyed at exit.
  static CHidBus* bus = [] {
    auto* b = new CHidBus();
    b->AddBackend(std::make_shared<CHidBackendHidraw>("/sys", "/dev"));
    const char* simulated = std::getenv("LOMAR_SIMULATED_DEVICES");
    if (simulated != nullptr && *simulated != '\0') {
      auto backend = std::make_shared<CHidBackendSim>(CHidBackendSim::GlobalSimBus());
      CHidBackendSim::PlugNamedDevices(CHidBackendSim::GlobalSimBus(), simulated);
      b->AddBackend(backend);
    }
    return b;
  }();
  return *bus;
}

void CHidBus::AddBackend(std::shared_ptr<CHidBackend> backend) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_backends.push_back(std::move(backend));
}

bool CHidBus::Enumerate(std::vector<HidInterfaceInfo>& out) {
  std::vector<std::shared_ptr<CHidBackend>> backends;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Works on a copy of the list, so a slow backend does not hold up other bus calls; the shared
    // pointers keep the backends alive meanwhile.
    backends = m_backends;
  }
  bool any = backends.empty();
  // The call stands left of ||, so later backends are still asked after one has succeeded. One
  // success is enough for true, as is a bus without backends.
  for (auto& b : backends) any = b->Enumerate(out) || any;
  return any;
}

bool CHidBus::ChangeFds(std::vector<int>& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  bool all = true;
  for (auto& b : m_backends) {
    const int fd = b->ChangeFd();
    if (fd < 0) {
      // The remaining descriptors are still collected, so false means the caller must add a timer,
      // not that out is empty.
      all = false;
      continue;
    }
    out.push_back(fd);
  }
  return all;
}

bool CHidBus::DrainChanges() {
  std::vector<std::shared_ptr<CHidBackend>> backends;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    backends = m_backends;
  }
  bool any = false;
  // Calls before testing any, so every backend is drained; a notice left behind would keep its
  // descriptor readable.
  for (auto& b : backends) any = b->DrainChanges() || any;
  return any;
}

int CHidBus::Open(const std::wstring& path, unsigned access, unsigned share, std::unique_ptr<CHidHandle>& out) {
  out.reset();
  std::shared_ptr<CHidBackend> owner;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& b : m_backends) {
      // The first backend that claims the path wins, so the order of AddBackend calls decides if
      // two would claim it.
      if (b->OwnsPath(path)) {
        owner = b;
        break;
      }
    }
  }
  if (!owner) return kHidOpenNotFound;
  std::uint64_t id = 0;
  // Admitted before the backend is touched, so a refused open has no effect on the device. From
  // here on, a failure must release the id or the path would stay blocked.
  if (!m_shares->Admit(path, access, share, id)) return kHidOpenSharingViolation;
  std::unique_ptr<CHidHandle> inner;
  const int result = owner->Open(path, access, inner);
  if (result != kHidOpenOk) {
    m_shares->Release(id);
    return result;
  }
  // The handle may outlive the bus. The weak pointer then finds no table and the release does
  // nothing.
  std::weak_ptr<CShareTable> table = m_shares;
  out = std::make_unique<CSharedHandle>(std::move(inner), [table, id] {
    if (auto t = table.lock()) t->Release(id);
  });
  return kHidOpenOk;
}

}  // namespace hid
