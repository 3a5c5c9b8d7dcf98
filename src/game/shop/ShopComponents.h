#pragma once

// The shop's view classes, known to templates by name.
void RegisterShopComponents();
