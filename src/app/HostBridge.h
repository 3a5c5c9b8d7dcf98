#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class HostFileSystem;

// The start-up's calls into the mini-game host layer, kept in one file.
namespace HostBridge {
// Launch options from the "launch_location" setting (read after the settings are loaded).
void ApplyLaunchSetting();
// Registers a show callback (launch options as its argument; on the main thread).
void OnShow(std::function<void(const nlohmann::json&)> callback);
// The host brings the game to the front: its show callbacks run on the next frame.
void EmitShow();
// The host's file access (exists, read, write as "utf8") for the save store.
std::unique_ptr<HostFileSystem> MakeFileSystem();
// The host's accelerometer reads the engine's acceleration source (sensor, desktop keys or a
// test script); PumpAccelerometer hands the reading to the host's listener once a frame.
void ConnectAccelerometer();
void PumpAccelerometer();
// Whether the host listens (there is a reading to hand over each frame).
bool AccelerometerListening();
// The host back to its starting state: no show callbacks, launch options from the settings
// (tests).
void ResetHost();
}  // namespace HostBridge
