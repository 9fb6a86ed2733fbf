// The skin-change notices: a choice in the skin popup is broadcast through one process-wide
// observer to every attached receiver (the main window). Receivers and observers record each
// other under increasing keys; a broadcast calls the receivers in key order, synchronously, on
// the UI thread.
#pragma once

#include <cstdint>
#include <map>

#include "uikit/UIString.h"

// One notice: a background colour (colour flag true) or a background image.
struct SkinChangedParam {
  bool bColor = false;
  std::uint32_t bkcolor = 0;
  CDuiString bgimage;
};

template <typename Key, typename Param>
class ReceiverImplBase;

template <typename Key, typename Param>
class ObserverImplBase {
 public:
  virtual ~ObserverImplBase() = default;
  virtual void AttachReceiver(ReceiverImplBase<Key, Param>* receiver) = 0;
  virtual void DetachReceiver(ReceiverImplBase<Key, Param>* receiver) = 0;
  virtual int Broadcast(Param param) = 0;
  virtual int BroadcastSecondary(Param param) = 0;
};

template <typename Key, typename Param>
class ReceiverImplBase {
 public:
  virtual ~ReceiverImplBase() = default;
  virtual int AttachObserver(ObserverImplBase<Key, Param>* observer) = 0;
  virtual void DetachFromObservers() = 0;
  virtual int OnBroadcast(Param param) = 0;
  virtual int OnSecondaryBroadcast(Param param, ObserverImplBase<Key, Param>* observer) = 0;
};

template <typename Key, typename Param>
class ObserverImpl : public ObserverImplBase<Key, Param> {
 public:
  void AttachReceiver(ReceiverImplBase<Key, Param>* receiver) override {
    if (receiver == nullptr) return;
    m_receivers[m_count] = receiver;
    receiver->AttachObserver(this);
    ++m_count;
  }
  void DetachReceiver(ReceiverImplBase<Key, Param>* receiver) override {
    if (receiver == nullptr) return;
    for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it) {
      if (it->second != receiver) continue;
      m_receivers.erase(it);
      return;
    }
  }
  int Broadcast(Param param) override {
    // A copy of the map: a receiver may detach itself (or another) while it is called.
    const auto receivers = m_receivers;
    for (const auto& [key, receiver] : receivers) {
      if (IsAttached(key, receiver)) receiver->OnBroadcast(param);
    }
    return 0;
  }
  int BroadcastSecondary(Param param) override {
    const auto receivers = m_receivers;
    for (const auto& [key, receiver] : receivers) {
      if (IsAttached(key, receiver)) receiver->OnSecondaryBroadcast(param, this);
    }
    return 0;
  }
  std::size_t ReceiverCount() const { return m_receivers.size(); }

 private:
  bool IsAttached(int key, ReceiverImplBase<Key, Param>* receiver) const {
    const auto it = m_receivers.find(key);
    return it != m_receivers.end() && it->second == receiver;
  }

  std::map<int, ReceiverImplBase<Key, Param>*> m_receivers;
  int m_count = 0;
};

template <typename Key, typename Param>
class ReceiverImpl : public ReceiverImplBase<Key, Param> {
 public:
  int AttachObserver(ObserverImplBase<Key, Param>* observer) override {
    m_observers[m_count] = observer;
    ++m_count;
    return m_count;
  }
  void DetachFromObservers() override {
    for (const auto& [key, observer] : m_observers) observer->DetachReceiver(this);
    m_observers.clear();
  }
  int OnBroadcast(Param) override { return 0; }
  int OnSecondaryBroadcast(Param, ObserverImplBase<Key, Param>*) override { return 0; }

 private:
  std::map<int, ObserverImplBase<Key, Param>*> m_observers;
  int m_count = 0;
};

using SkinObserver = ObserverImpl<int, SkinChangedParam>;
using SkinReceiver = ReceiverImpl<int, SkinChangedParam>;

// The process-wide observer, made on first use and never destroyed.
SkinObserver& GetSkinObserver();
void AttachSkinReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver);
void DetachSkinReceiver(ReceiverImplBase<int, SkinChangedParam>* receiver);
void BroadcastSkinChanged(const SkinChangedParam& param);
