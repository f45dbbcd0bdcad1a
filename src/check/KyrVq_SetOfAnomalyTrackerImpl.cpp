// The anomaly tracker: owed until the platform's anomaly manager exists.

#include "KyrVq_SetOfAnomalyTrackerImpl.h"

#include "KyrNotYetBuilt.h"


void KyrVq_SetOfAnomalyTrackerImpl::SetInputBodies(const KyrListPtrKyrBody&) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::SetInputBodies");
}

void KyrVq_SetOfAnomalyTrackerImpl::SetResultBody(KyrIOrxObject*) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::SetResultBody");
}

void KyrVq_SetOfAnomalyTrackerImpl::SetOrxOperator(KyrOrxOperator*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::SetOrxOperator");
}

KyrOrxOperator* KyrVq_SetOfAnomalyTrackerImpl::GetOrxOperator() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::GetOrxOperator");
}

KyrVq_SetOfAnomalies_DynamicFiltering* KyrVq_SetOfAnomalyTrackerImpl::Get_SetOfAnomalies_DynamicFiltering() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::Get_SetOfAnomalies_DynamicFiltering");
}

int KyrVq_SetOfAnomalyTrackerImpl::Find(KyrVq_Anomaly*, unsigned char&) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::Find");
}

int KyrVq_SetOfAnomalyTrackerImpl::Run() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::Run");
}

void KyrVq_SetOfAnomalyTrackerImpl::ReInit(KyrOrxOperator*) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::ReInit");
}

short KyrVq_SetOfAnomalyTrackerImpl::IsCheckInput() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::IsCheckInput");
}

int KyrVq_SetOfAnomalyTrackerImpl::DisableCompleted(unsigned char) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::DisableCompleted");
}

int KyrVq_SetOfAnomalyTrackerImpl::CheckInput() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::CheckInput");
}

int KyrVq_SetOfAnomalyTrackerImpl::InsertInputAnomaly(KyrVq_Anomaly*) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::InsertInputAnomaly");
}

KyrOrxHashTableOfAnomaly* KyrVq_SetOfAnomalyTrackerImpl::Get_HT_InputAnomalies_Operator() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::Get_HT_InputAnomalies_Operator");
}

void KyrVq_SetOfAnomalyTrackerImpl::EnableCleanerCheck(unsigned char) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::EnableCleanerCheck");
}

void KyrVq_SetOfAnomalyTrackerImpl::Dump(KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::Dump");
}

void KyrVq_SetOfAnomalyTrackerImpl::SaveOutputBody() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::SaveOutputBody");
}

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker(KyrVq_Anomaly*, int) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker");
}

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesBySmartMechanism(KyrVq_Anomaly*, int) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesBySmartMechanism");
}

unsigned char KyrVq_SetOfAnomalyTrackerImpl::IsCheckResultBody() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::IsCheckResultBody");
}

unsigned char KyrVq_SetOfAnomalyTrackerImpl::IsCleanerCheckAsked() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::IsCleanerCheckAsked");
}

unsigned char KyrVq_SetOfAnomalyTrackerImpl::IsClosedConfig() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::IsClosedConfig");
}

unsigned char KyrVq_SetOfAnomalyTrackerImpl::IsInContextOfRunOperator() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::IsInContextOfRunOperator");
}

KyrVq_SetOfAnomalyTrackerImpl* CreateKyrVq_SetOfAnomalyTracker() {
  return new KyrVq_SetOfAnomalyTrackerImpl;
}

KYR_DEFINE_POOL(KyrVq_SetOfAnomalyTrackerImpl, kyrorxPoolTEMP, 32)
