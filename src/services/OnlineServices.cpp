/*
 * Starts, drains and stops the online services in a fixed order; Shutdown takes away the analytics
 * sink first and shuts the HTTP worker down last.
 */
#include "services/OnlineServices.h"

#include "core/tools/AnalyticsSink.h"
#include "services/ads/ADTool.h"
#include "services/bug/BugTool.h"
#include "services/web/HttpWorker.h"
#include "services/web/PhpWeb.h"

void OnlineServices::Start() {
  BugTool::Start();
  PhpWeb::InstallAnalytics();
}

void OnlineServices::Settle() {
  ADTool::SettleProvider();
  HttpWorker::Instance().WaitIdle();
}

void OnlineServices::Shutdown() {
  AnalyticsSink::Set(nullptr);
  ADTool::Reset();
  ADTool::SetProvider(nullptr);
  HttpWorker::Instance().Shutdown();
}
