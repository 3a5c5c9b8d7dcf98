#pragma once

// Registers the travel panel, the event list and its cells with the component registry.
void RegisterTravelComponents();
