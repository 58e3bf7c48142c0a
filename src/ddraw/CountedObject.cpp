#include "CountedObject.h"

#include <vector>

#include "DDrawBookkeeping.h"

namespace {

std::vector<std::unique_ptr<CountedObject>>& Shells() {
  static std::vector<std::unique_ptr<CountedObject>> shells;
  return shells;
}

}  // namespace

CountedObject::CountedObject(DDrawObjectKind kind) : Kind(kind) {
  CountLiveObject(kind, +1);
}

ULONG CountedObject::AddReference() {
  if (References == 0) {
    CountReleaseError();
    return 0;
  }
  return ++References;
}

ULONG CountedObject::DropReference() {
  if (References == 0) {
    CountReleaseError();
    return 0;
  }
  if (--References == 0) {
    Free();
    CountLiveObject(Kind, -1);
  }
  return References;
}

void KeepShell(std::unique_ptr<CountedObject> shell) {
  Shells().push_back(std::move(shell));
}
