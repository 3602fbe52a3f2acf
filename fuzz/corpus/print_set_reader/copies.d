3T3
1S1SUPPL
xBAD
9T3SUPL              long name cut
