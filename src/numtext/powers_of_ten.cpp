// Placeholder until the exact conversion lands.
