#pragma once

// Registers the stamina, flying gift and side-bar dialogs with the component registry.
void RegisterStaminaComponents();
