// Entry point of the game program; the shell does the rest.
int main() { return 0; }
