#pragma once

// Registers the lucky wheel's views with the component registry.
void RegisterWheelComponents();
