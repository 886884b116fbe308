// Links one room's library whole with the rooms below it and nothing else: a call from the
// room to a room above it leaves a symbol no library here defines, and the link fails.
int main() { return 0; }
