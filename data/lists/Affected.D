T3        S8        S10       S11       S12       T3SUM
AVLBLE    T3
FINVSTM   S8        AVLBLE    T3FFT#1   T3FFT#2   T3FFT#3
INVSTM    S8
PENSINC   T3
POLIT     S11
S2        S1        S3        S5
S4        S3
S6        S12
S7        AVLBLE
S8        T3        S11       AVLBLE
S9        S8        S10       S11       S12       T3
S10       T3        AVLBLE
S11       T3        S12
S12       S11       T3
T2038     S11       T3        AVLBLE
T3FFT     S11       S12       T3PFT
T3INCOME  T3        INVSTM#1  FINVSTM   AVLBLE
T3SUPL    S9        S10       T3SUM
T5013INC  T3        S8        INVSTM#1  FINVSTM   AVLBLE
T5INCOME  T3        INVSTM#1  FINVSTM
S1SUPQ    S1
S1SUPPL   S1
S1A       S1
ABIL      S1        T3
S1        T3        S3        S4        S5        S12       AVLBLE
S3        S4        S5        AVLBLE
S5        T3
T3        S3        S5
T5013INC  ABIL      S1
T3INCOME  S1
T5INCOME  S1
T1236     T3010
T106SL    T106
GST20I    GST20
T2125     T3
T776      T3
T2042     T3
T2121     T3
S8        T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
S8        T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
S11       T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
S11       T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
S12       T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
S12       T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
POLIT     T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
POLIT     T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
PRVCR     T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
PRVCR     T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
T3PFT     T3ON      T3AB      T3BC      T3MB      T3NB      T3NL
T3PFT     T3NS      T3NT      T3NU      T3PE      T3SK      T3YT
T3ON      T3        T3PFT
T3AB      T3        T3PFT
T3BC      T3        T3PFT
T3MB      T3        T3PFT
T3NB      T3        T3PFT
T3NL      T3        T3PFT
T3NS      T3        T3PFT
T3NT      T3        T3PFT
T3NU      T3        T3PFT
T3PE      T3        T3PFT
T3SK      T3        T3PFT
T3YT      T3        T3PFT
T3A       T3LOSS
T3LOSS    T3OTHDED  T3
T3DON     S11
T1055     T3        S4        S5        AVLBLE
S1        T1055
S1SUPPL   T1055
ASSETSB   T2125#1   T776#1    T2042#1   T2121#1
AUTOS     T2125#1   T776#1    T2042#1   T2121#1
T5018L    T5018S
T661F     T661
PS2       PS1
PS8       PS1
PS8LH     PS8#1     PS1
PS10      PS1       PS6
PS12      PS1
PS125     PS125#1   PS1
PS50      PS50PG1   PS50PG3#1 T5013FIN  T5013SUM
PS52      T5013FIN  T5013SUM
T5013     T5013SUM
