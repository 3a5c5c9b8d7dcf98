#pragma once

// Registers the settings, privacy consent and status views with the component registry.
void RegisterSettingsComponents();
