#pragma once

// Start and end of the online services as a whole, for the app layer.
class OnlineServices {
 public:
  // Crash log on (data folder and upload address from the settings) and the web client as the
  // analytics sink.
  static void Start();
  // At exit: drops unfinished requests and ad callbacks and joins their threads, so no thread
  // outlives the state it reports to.
  static void Shutdown();
};
