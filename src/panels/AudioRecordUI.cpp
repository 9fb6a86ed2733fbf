#include "panels/AudioRecordUI.h"

#include <algorithm>
#include <cwchar>

#include "uikit/UIRender.h"

namespace {
constexpr DWORD kGround = 0xFFFFFFFF;
constexpr DWORD kBar = 0xFF000000;
constexpr int kRampLength = 256;
}  // namespace

CAudioRecordUI::CAudioRecordUI() {
  for (int i = 0; i < kRampLength; ++i) m_samples[i] = i;
}

DuiLib::CControlUI* CAudioRecordUI::CreateAudioRecordUI() { return new CAudioRecordUI; }

LPCTSTR CAudioRecordUI::GetClass() const { return L"AudioRecord"; }

void* CAudioRecordUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"AudioRecord") == 0) return this;
  return DuiLib::CLabelUI::GetInterface(pstrName);
}

int CAudioRecordUI::GetSample(int index) const {
  if (index < 0 || index >= kSampleCount) return 0;
  return m_samples[index];
}

int CAudioRecordUI::GetBarCount() const {
  const int width = m_rcItem.right - m_rcItem.left;
  if (width <= 0) return 0;
  return std::min(kSampleCount, (width + 1) / 2);
}

void CAudioRecordUI::PaintBkColor(HDC hDC) {
  DuiLib::CRenderEngine::DrawColor(hDC, m_rcItem, GetAdjustColor(kGround));
  const int height = m_rcItem.bottom - m_rcItem.top;
  const int bars = GetBarCount();
  for (int i = 0; i < bars; ++i) {
    // A sample beyond full scale (or below silence) stays inside the control.
    const long long sample = std::clamp(m_samples[i], 0, kFullScale);
    const LONG rise = static_cast<LONG>(sample * height / kFullScale);
    const LONG x = m_rcItem.left + 2 * i;
    const RECT bar{x, m_rcItem.top + height - rise, x + 1, m_rcItem.bottom - 1};
    DuiLib::CRenderEngine::DrawColor(hDC, bar, GetAdjustColor(kBar));
  }
}

void CAudioRecordUI::PaintForeImage(HDC) {}
