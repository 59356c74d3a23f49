// Gridwell's plug-in entry point and class registration.
