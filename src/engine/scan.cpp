#include "engine/scan.h"

#include "core/settings.h"
#include "engine/engine.h"
#include "repair/repair_log.h"
#include "scan/browser.h"
#include "scan/sections.h"

namespace orvane {

ScanUseCase::ScanUseCase(CPelluraEngine& engine, ScanPacing& pacing, const ScanCheckers& checkers)
    : engine_(engine), pacing_(&pacing), checkers_(checkers) {
  last_scan_date_ = GetSetting(*engine_.ports().registry, L"LastScanDate");
  if (last_scan_date_.empty()) last_scan_date_ = kNotScannedYet;
}

ScanUseCase::~ScanUseCase() { Stop(); }

void ScanUseCase::Start(const SectionFlags& flags, ScanObserver& observer) {
  const Ports& ports = engine_.ports();
  engine_.Repair().Stop();  // a repair still running owns the repaired entries and the counters
  LoadRepairedEntries(*ports.files, engine_.RepairedEntries());
  last_scan_date_ = DateText(ports.clock->Today());
  SetSetting(*ports.registry, L"LastScanDate", last_scan_date_);
  if (thread_) thread_->Stop();
  engine_.Counters().Reset();
  engine_.ScanList().Clear();
  thread_.reset();  // the old thread object is replaced by the new one
  BrowserRun& browsers = engine_.BeginBrowserRun();  // the checkers' browser steps use it
  // Part of the browser sections is listed beside the scan from its start (ListingAheadOrder).
  std::vector<Browser> selected;
  for (Browser browser : kBrowsers)
    if (BrowserSelected(engine_.BrowserSelection(), browser)) selected.push_back(browser);
  engine_.ListingAhead().Start(ports, browsers, ListingAheadOrder(flags, selected));
  thread_ = std::make_unique<CRegistryScanThread>(flags, &engine_.ScanList(), ports, observer, *pacing_,
                                                  engine_.Counters(), checkers_);
  thread_->BrowserSelection = engine_.BrowserSelection();
  thread_->Context.SetRepairedEntries(engine_.RepairedEntries());
  engine_.ScanList().Clear();
  thread_->Start();
}

void ScanUseCase::Stop() {
  if (thread_ && thread_->IsRunning()) thread_->Stop();
  if (thread_) thread_->Wait();
  engine_.ListingAhead().Cancel();  // what the scan did not take (it was stopped) goes
}

bool ScanUseCase::IsRunning() const { return thread_ && thread_->IsRunning(); }

void ScanUseCase::Wait() {
  if (thread_) thread_->Wait();
}

}  // namespace orvane
