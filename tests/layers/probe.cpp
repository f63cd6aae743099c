// Links one layer's whole library against the layers below it only: a call
// from a lower layer into a higher one fails the link.
int main() { return 0; }
