// Start-up: the application object and the ten windows.
#pragma once

class QString;

namespace tamvel {

// Initialises the application object for the program file `programPath` and
// creates the ten windows hidden, in their fixed order.
void CreateApplication(const QString &programPath);

// The ten windows alone, hidden, in their fixed order; and their removal, so
// that tests can start each case from fresh windows.
void CreateForms();
void DestroyForms();

} // namespace tamvel
