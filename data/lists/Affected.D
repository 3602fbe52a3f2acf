AVLBLE    T3
PENSINC   T3
S8        T3
S9        T3
S10       T3
S11       T3
S12       T3
