// The test hooks: faults by operation, counts of live objects, bad releases and the primary blits.
#include "DDrawTestHooks.h"

#include <map>

#include "NeverDestroyed.h"

namespace {

struct Fault {
  HRESULT Code;
  int Times;  // < 0: always
  // Calls still to let through before the fault starts; used up before Times is touched.
  int Skip;
};

struct Bookkeeping {
  std::map<DDrawOperation, Fault> Faults;
  DDrawObjectCounts Counts;
  int ReleaseErrors = 0;
  bool RecordingPrimaryBlts = false;
  std::vector<BltRecord> PrimaryBlts;
};

// The state is built on first use, so a hook may be called at any point of static initialization.
Bookkeeping& State() {
  static NeverDestroyed<Bookkeeping> state;
  return state.Get();
}

}  // namespace

void FailDDrawOperation(DDrawOperation operation, HRESULT code, int times, int skip) {
  // A new request replaces an unfinished one for the same operation; the counts don't add up.
  State().Faults[operation] = Fault{code, times, skip};
}

void ClearDDrawFaults() {
  // Live object counts and recorded blits are left alone, as the objects they describe may still
  // exist.
  State().Faults.clear();
  State().ReleaseErrors = 0;
}

DDrawObjectCounts LiveDDrawObjects() {
  return State().Counts;
}

int DDrawReleaseErrors() {
  return State().ReleaseErrors;
}

void SetPrimaryBltRecording(bool on) {
  State().RecordingPrimaryBlts = on;
}

// This is the live list, not a copy: later blits and ClearPrimaryBlts change what the caller sees.
const std::vector<BltRecord>& PrimaryBlts() {
  return State().PrimaryBlts;
}

void ClearPrimaryBlts() {
  State().PrimaryBlts.clear();
}

// With times 1 and skip 2, calls one and two return DD_OK, the third returns the code, and later
// ones return DD_OK again. A used-up entry stays in the map with Times at 0, while a negative
// Times is never counted down.
HRESULT InjectedFault(DDrawOperation operation) {
  auto found = State().Faults.find(operation);
  if (found == State().Faults.end()) return DD_OK;
  Fault& fault = found->second;
  if (fault.Skip > 0) {
    --fault.Skip;
    return DD_OK;
  }
  if (fault.Times == 0) return DD_OK;
  if (fault.Times > 0) --fault.Times;
  return fault.Code;
}

void CountLiveObject(DDrawObjectKind kind, int delta) {
  DDrawObjectCounts& counts = State().Counts;
  switch (kind) {
    case DDrawObjectKind::DirectDraw:
      counts.DirectDraw += delta;
      break;
    case DDrawObjectKind::Surface:
      counts.Surfaces += delta;
      break;
    case DDrawObjectKind::Clipper:
      counts.Clippers += delta;
      break;
  }
}

void CountLockedSurface(int delta) {
  State().Counts.Locked += delta;
}

void CountReleaseError() {
  ++State().ReleaseErrors;
}

// The record comes by value, so it can be completed here without changing the caller's.
void RecordPrimaryBlt(BltRecord record, const DDBLTFX* effects) {
  if (!State().RecordingPrimaryBlts) return;
  // Its size, and whether every byte after it is zero.
  record.HasEffects = effects != nullptr;
  if (effects != nullptr) {
    record.EffectsSize = effects->dwSize;
    record.EffectsZeroed = true;
    for (const BYTE byte : effects->Reserved)
      record.EffectsZeroed = record.EffectsZeroed && byte == 0;
  }
  State().PrimaryBlts.push_back(record);
}
