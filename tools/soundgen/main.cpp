// soundgen: renders the game's sounds (not written yet).
int main() { return 0; }
