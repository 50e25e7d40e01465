// Placeholder so a library whose folders are still empty can be declared.
