#pragma once

// Start and end of the online services as a whole, for the app layer.
class OnlineServices {
 public:
  // Crash log on (data folder and upload address from the settings) and the web client as the
  // analytics sink.
  static void Start();
  // Waits for what the background threads owe so far: the ad provider's callbacks and every
  // pending HTTP request (downloads, server calls, uploads). Their answers are then waiting in
  // the main-thread queue, so a fast run's outcome does not depend on the machine's load.
  static void Settle();
  // At exit: drops unfinished requests and ad callbacks and joins their threads, so no thread
  // outlives the state it reports to.
  static void Shutdown();
};
