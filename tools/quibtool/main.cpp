// UNBUILT: placeholder until its owner lands the real code.
int main() { return 2; }
