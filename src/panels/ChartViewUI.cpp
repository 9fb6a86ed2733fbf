#include "panels/ChartViewUI.h"

#include <cwchar>

DuiLib::CControlUI* CChartViewUI::CreateChartViewUI() { return new CChartViewUI; }

LPCTSTR CChartViewUI::GetClass() const { return L"ChartView"; }

void* CChartViewUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ChartView") == 0) return this;
  return DuiLib::CControlUI::GetInterface(pstrName);
}
