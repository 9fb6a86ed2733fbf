#include "app/ProgramEntry.h"

#include <cstdio>
#include <filesystem>

#include "app/ProgramControls.h"
#include "app/RegisteredMessages.h"
#include "device/JsonFileHelper.h"
#include "platform/Folders.h"
#include "platform/Ipc.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "uikit/UIControlFactory.h"
#include "uikit/UIManager.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindow.h"

namespace {

const wchar_t* const kProductName = L"LOMAR TZ40 PRO";
const wchar_t* const kFontFiles[4] = {
    L"Font\\Simplified_Chinese.ttf",
    L"Font\\Dravonel-Regular.otf",
    L"Font\\NotoSansThai-Regular.ttf",
    L"Font\\NotoSansCJKtc-Regular.otf",
};
constexpr UINT kIconResource = 107;
constexpr DWORD kMainWindowStyle = 0x96CA0000;
constexpr int kMainWindowWidth = 800;
constexpr int kMainWindowHeight = 572;

void Fail(const char* what, const std::wstring& detail) {
  std::fprintf(stderr, "lomar-tz40-pro: %s%s%s\n", what, detail.empty() ? "" : ": ",
               platform::WideToUtf8(detail).c_str());
}

}  // namespace

CProgram::~CProgram() { Shutdown(); }

void CProgram::LoadFonts() {
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    m_fonts[i].InitPath();
    m_fonts[i].LoadFromFile(kFontFiles[i]);
  }
  CPrivateFont::LoadFontConfig(platform::JoinPath({platform::ProgramFolder(), L"Font", L"fonts.conf"}));
}

void CProgram::ReleaseFonts() {
  for (size_t i = m_fonts.size(); i > 0; --i) m_fonts[i - 1].Release();
  CPrivateFont::ReleaseAll();
}

int CProgram::Start(const ProgramOptions& options) {
  LoadFonts();
  RegisterHookAndGameMessages();
  RegisterSharedMessages();
  Trace(L"软件标示：%d", g_activateMsg);
  if (g_activateMsg < 0xC000 || g_activateMsg > 0xFFFF) {
    ReleaseFonts();
    Fail("the activation message could not be registered", L"");
    return kExitNoMessages;
  }
  if (m_mutex.Create(kProductName) == platform::CNamedMutex::kAlreadyExists) {
    BroadcastMessage(g_activateMsg, 0, 1);
    m_handedOver = true;
    ReleaseFonts();
    return kExitOk;
  }
  // Saves cut short by the end of an earlier run leave their temporary files beside the data.
  for (const std::wstring& base : {platform::LocalAppDataFolder(), platform::ConfigFolder()}) {
    CJsonFileHelper::RemoveStaleTemporaries(platform::NativePath(platform::JoinPath({base, kProductName})));
  }
  // Only the program's own threads may send the hook set and the private messages.
  platform::SetRemoteMessageFilter(&IsAcceptedFromOtherProcess);

  const std::wstring programFolder = platform::ProgramFolder();
  const std::wstring skinFolder = platform::JoinPath({programFolder, L"skin"}) + L"/";
  DuiLib::CPaintManagerUI::SetInstancePath(programFolder.c_str());
  DuiLib::CPaintManagerUI::SetResourcePath(skinFolder.c_str());
  std::error_code ec;
  if (!std::filesystem::is_directory(platform::NativePath(skinFolder), ec) ||
      !DuiLib::CResourceManager::GetInstance()->LoadResource(L"res.xml")) {
    Fail("the skin index res.xml was not found or could not be read in", skinFolder);
    Shutdown();
    return kExitNoResources;
  }
  m_resourcesLoaded = true;
  RegisterProgramControls();
  DuiLib::CWindowWnd::RegisterIconResource(
      kIconResource, platform::JoinPath({programFolder, L"icon", L"lomar-tz40-pro.ico"}).c_str());

  m_window = options.makeWindow ? options.makeWindow(options.window) : std::make_unique<CMainWnd>(options.window);
  if (m_window->Create(nullptr, kProductName, kMainWindowStyle, 0, 0, 0, kMainWindowWidth, kMainWindowHeight) ==
      nullptr) {
    Fail("the main window's skin could not be built from", skinFolder);
    m_window.reset();
    Shutdown();
    return kExitNoWindow;
  }
  m_window->CenterWindow();
  return kExitOk;
}

int CProgram::Run() { return DuiLib::CPaintManagerUI::MessageLoop(); }

void CProgram::Shutdown() {
  if (m_window) {
    if (platform::IsWindow(m_window->GetHWND())) m_window->DestroyWindow();
    m_window.reset();
  }
  if (m_resourcesLoaded) {
    DuiLib::CResourceManager::GetInstance()->Release();
    m_resourcesLoaded = false;
  }
  m_mutex.Close();
  ReleaseFonts();
}

int LomarMain(const ProgramOptions& options) {
  CProgram program;
  const int started = program.Start(options);
  if (started != kExitOk || program.HandedOver()) return started;
  const int code = program.Run();
  program.Shutdown();
  return code;
}
