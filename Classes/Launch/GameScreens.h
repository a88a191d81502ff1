// SPDX-License-Identifier: MIT
#pragma once
// The screens the launch registers for OpenScreen: those a lower folder of the game leads
// to by name (the main menu). Registering twice only puts the same loaders back, so the
// tests' fixtures call it as well.

void RegisterGameScreens();
