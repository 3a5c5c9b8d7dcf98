#pragma once

// The collection dialog's view classes, known to templates by name.
void RegisterSkinComponents();
