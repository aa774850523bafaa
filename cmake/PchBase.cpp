// The one file of a precompiled-header base (qel_pch_base in CMakeLists.txt): a base is a target
// only for its precompiled headers, which its users compile against.
