// A loadable module that is no FFGL plug-in: it exports no plugMain.
extern "C" __attribute__((visibility("default"))) int notPlugMain() { return 0; }
