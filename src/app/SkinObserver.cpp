#include "app/SkinObserver.h"

SkinObserver& GetSkinObserver() {
  // Never destroyed: receivers may still detach while the process ends.
  static SkinObserver* observer = new SkinObserver;
  return *observer;
}

void AttachSkinReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver) { GetSkinObserver().AttachReceiver(receiver); }

void DetachSkinReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver) { GetSkinObserver().DetachReceiver(receiver); }

void BroadcastSkinChanged(const SkinChangedParam& param) { GetSkinObserver().Broadcast(param); }
